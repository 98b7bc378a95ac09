#pragma once

#include <QVector>
#include <cstdint>

class QCheckBox;

// The check boxes of a rights dialog, each bound to one bit of a rights word.
class AccessRightCheckBoxes
{
public:
    struct Binding
    {
        QCheckBox* box;
        uint32_t bit; // a single-bit mask
    };

    AccessRightCheckBoxes() = default;
    explicit AccessRightCheckBoxes(QVector<Binding> bindings)
        : m_bindings(std::move(bindings))
    {}

    // Each box checked exactly when its bit is set in the word.
    void setChecked(uint32_t word) const;
    // Each box enabled exactly when its bit is set in the mask; checks are kept.
    void setEnabled(uint32_t mask) const;
    // The shown bits as checked; every other bit 0.
    uint32_t checked() const;
    // The bits the boxes stand for.
    uint32_t shownBits() const;

private:
    QVector<Binding> m_bindings;
};
