#pragma once

#include "mixer/AccessRightCheckBoxes.h"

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

private:
    AccessRightCheckBoxes m_boxes;
};
