#include "mixer/PresetPowerOnDialog.h"

#include "store/SubjectStore.h"

#include "ui_PresetPowerOnDialog.h"

namespace {

constexpr int PresetCount = 100;

} // namespace

PresetPowerOnDialog::PresetPowerOnDialog(const SubjectStore* store, QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::PresetPowerOnDialog)
{
    m_ui->setupUi(this);
    // A close button only; the dialog stays a dialog window.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    QComboBox* box = m_ui->choosePresetComboBox;
    // Only this item carries user data (255); the preset items are told apart by their position
    // alone.
    box->addItem(QCoreApplication::translate("PresetPowerOnDialog", "Last Setting"), LastSetting);
    for (int n = 1; n <= PresetCount; ++n) {
        const QString key = QStringLiteral("Preset") + QString::number(n) + QStringLiteral("Name");
        const QString name = store ? store->stringValue(key) : QStringLiteral("Empty");
        box->addItem(QString::number(n) + QStringLiteral(": ") + name);
    }
}

PresetPowerOnDialog::~PresetPowerOnDialog() = default;

void PresetPowerOnDialog::setValue(int value)
{
    // Index 0 is Last Setting, so location 0 is index 1, e.g. value 4 selects index 5, "5: name".
    m_ui->choosePresetComboBox->setCurrentIndex(value == LastSetting ? 0 : value + 1);
}

int PresetPowerOnDialog::value() const
{
    const int index = m_ui->choosePresetComboBox->currentIndex();
    // Index -1, an empty selection, also gives LastSetting; index 1 gives location 0.
    return index <= 0 ? LastSetting : index - 1;
}
