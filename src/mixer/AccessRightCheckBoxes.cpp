/*
 * Translates between a rights word and the bound check boxes, one bit per box; each method walks
 * all the bindings. checked() leaves bits with no box at 0, and setChecked and setEnabled ignore
 * them.
 */
#include "mixer/AccessRightCheckBoxes.h"

#include <QCheckBox>

void AccessRightCheckBoxes::setChecked(uint32_t word) const
{
    for (const Binding& b : m_bindings)
        b.box->setChecked((word & b.bit) != 0);
}

void AccessRightCheckBoxes::setEnabled(uint32_t mask) const
{
    for (const Binding& b : m_bindings)
        b.box->setEnabled((mask & b.bit) != 0);
}

uint32_t AccessRightCheckBoxes::checked() const
{
    uint32_t word = 0;
    for (const Binding& b : m_bindings) {
        if (b.box->isChecked())
            word |= b.bit;
    }
    return word;
}

uint32_t AccessRightCheckBoxes::shownBits() const
{
    uint32_t bits = 0;
    for (const Binding& b : m_bindings)
        bits |= b.bit;
    return bits;
}
