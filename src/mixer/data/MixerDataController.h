#pragma once

#include "store/ILinkController.h"
#include "store/IMixerDataController.h"
#include "store/IOutputMuteController.h"

#include <QString>

class ICompressortDataListener;
class IEqDataListeners;
class IInputDataListener;
class ILevelsDataListener;
class ILimiterDataListener;
class IMixerMenuListener;
class IMixerTopPanelDataListener;
class IOutputMuteDataListener;
class IXOverDataListener;
class MixerData;

// Stands between the data path and the mixer window's views. Every value the shown
// unit reports is offered to twelve key handlers in a fixed order; the first that
// knows the key reads the value with the project's typed readers (a value of another
// type reads as 0, 0.0 or empty and still counts as taken), stores it where the record
// keeps it itself and calls one listener operation, never asking it to send. The link
// and output mute flags live in the record and change only through the four setters
// here, which tell every view each time, changed or not.
//
// Owns nothing. A listener not set yet is skipped; the record's own fields are still
// written. Passwords never reach the log.
class MixerDataController final : public IMixerDataController,
                                  public ILinkController,
                                  public IOutputMuteController
{
public:
    explicit MixerDataController(MixerData* mixerData);
    MixerDataController(const MixerDataController&) = delete;
    MixerDataController& operator=(const MixerDataController&) = delete;

    void setInputDataListener(IInputDataListener* listener) { m_inputDataListener = listener; }
    void setLevelsDataListener(ILevelsDataListener* listener) { m_levelsDataListener = listener; }
    void setLimiterDataListener(ILimiterDataListener* listener) { m_limiterDataListener = listener; }
    void setCompressorDataListener(ICompressortDataListener* listener)
    {
        m_compressorDataListener = listener;
    }
    void setEqDataListeners(IEqDataListeners* listeners) { m_eqDataListeners = listeners; }
    void setXOverDataListener(IXOverDataListener* listener) { m_xoverDataListener = listener; }
    // The top panel, as output mute listener and as top-panel listener.
    void setOutputMuteDataListener(IOutputMuteDataListener* listener) { m_outputMuteDataListener = listener; }
    void setTopPanelDataListener(IMixerTopPanelDataListener* listener) { m_topPanelDataListener = listener; }
    void setMenuListener(IMixerMenuListener* listener) { m_menuListener = listener; }

    bool handleValueChanged(const QString& key, int valueType, const void* data, int len) override;

    bool isInputLinked() override;
    bool isOutputLinked() override;
    // Levels, compressor, EQ.
    void setInputLinked(bool linked) override;
    // Levels, limiter, compressor, EQ, crossover.
    void setOutputLinked(bool linked) override;

    bool isOutput1Muted() override;
    bool isOutput2Muted() override;
    // Levels, then the top panel.
    void setOutput1Muted(bool muted) override;
    void setOutput2Muted(bool muted) override;

    // "Input1" 0, "Input2" 1, "Output1" 2, anything else 3.
    static int eqTabIndex(const QString& tabName);

private:
    enum class EqBandField
    {
        QFactor,
        DBgain,
        Frequency,
        FilterType,
        IsSumEnable,
    };
    enum class EqDelayField
    {
        EditingIndex,
        Delay,
        DelayType,
    };

    bool handleMixerTopPanelValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleOtherValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleInputMixerValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleLevelsValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleOutputMuteValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleLimiterValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleCompressorValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleEqValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleXOverValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleLinkValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleDeviceSystemConfigValueChanged(const QString& key, int valueType, const void* data, int len);
    bool handleChangePasswordStatusValueChanged(const QString& key, int valueType, const void* data, int len);

    bool handleEqBandValueChanged(const QString& tabName, int band, EqBandField field, int valueType,
                                  const void* data, int len);
    bool handleEqDelayValueChanged(const QString& tabName, EqDelayField field, int valueType,
                                   const void* data, int len);
    bool handleSystemConfigWord(const QString& key, int valueType, const void* data, int len);
    bool handlePresetName(const QString& key, int valueType, const void* data, int len);

    MixerData* m_mixerData = nullptr;
    IInputDataListener* m_inputDataListener = nullptr;
    ILevelsDataListener* m_levelsDataListener = nullptr;
    ILimiterDataListener* m_limiterDataListener = nullptr;
    ICompressortDataListener* m_compressorDataListener = nullptr;
    IEqDataListeners* m_eqDataListeners = nullptr;
    IXOverDataListener* m_xoverDataListener = nullptr;
    IOutputMuteDataListener* m_outputMuteDataListener = nullptr;
    IMixerTopPanelDataListener* m_topPanelDataListener = nullptr;
    IMixerMenuListener* m_menuListener = nullptr;
};
