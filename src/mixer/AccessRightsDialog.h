#pragma once

#include "mixer/AccessRightCheckBoxes.h"
#include "store/AccessRights.h"

#include <QDialog>
#include <cstdint>

// Base of the dialogs that edit one rights word with a check box per bit.
class AccessRightsDialog : public QDialog
{
public:
    // Each box checked exactly when its bit is set; the word is not kept.
    void setAccessRights(uint32_t rights) { m_boxes.setChecked(rights); }
    // The shown bits as checked; bits the dialog does not show are 0.
    uint32_t accessRights() const { return m_boxes.checked(); }

protected:
    explicit AccessRightsDialog(QWidget* parent)
        : QDialog(parent)
    {}
    // Called by the subclass once its form is built; also leaves a close button as
    // the only title-bar button.
    void bind(QVector<AccessRightCheckBoxes::Binding> bindings)
    {
        m_boxes = AccessRightCheckBoxes(std::move(bindings));
        setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    }
    // Each box enabled exactly when its bit is set in the mask; checks are kept.
    void applyEnableMask(uint32_t mask) { m_boxes.setEnabled(mask); }

    using Bindings = QVector<AccessRightCheckBoxes::Binding>;

    // The boxes every unit rights form has, followed by the form's own `extra` ones.
    template <class Form>
    static Bindings unitRightBindings(const Form& ui, const Bindings& extra)
    {
        using namespace UnitAccessRights;
        return Bindings{
                   {ui.loadPresetsCheckBox, LoadPresets},
                   {ui.savePresetsCheckBox, SavePresets},
                   {ui.frontPanelAccessCheckBox, FrontPanelAccess},
                   {ui.changeUnitNameCheckBox, ChangeUnitName},
                   {ui.changeUnitConfigCheckBox, ChangeUnitConfig},
                   {ui.loadEmptyPresetCheckBox, LoadEmptyPreset},
                   {ui.upgradeFirmwareCheckBox, UpgradeFirmware},
               } +
               extra;
    }

    // The two boxes of a preset rights form.
    template <class Form>
    static Bindings presetRightBindings(const Form& ui)
    {
        return {
            {ui.inputChannelCheckBox, PresetAccessRights::InputChannel},
            {ui.outputChannelCheckBox, PresetAccessRights::OutputChannel},
        };
    }

private:
    AccessRightCheckBoxes m_boxes;
};
