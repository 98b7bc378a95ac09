/*
 * Lets the user move the two model names between two tables and turns the names left in the right
 * table into a model mask. The left table is fixed, with ZOR-ONE in row 0 and ZOR-TWO in row 1.
 * The add and remove buttons copy rows across or delete them, and each change recomputes whether
 * Ok is enabled. updateSupportedModels runs on acceptance, so the mask reflects the right table as
 * it was accepted.
 */
#include "presets/workflows/CreateFactoryDialog.h"

#include "ui_CreateFactoryDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kModelOne = QStringLiteral("ZOR-ONE");
const QString kModelTwo = QStringLiteral("ZOR-TWO");

QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return item;
}

// The selected rows, ascending, each once.
QList<int> selectedRows(const QTableWidget* table)
{
    QList<int> rows;
    const QList<QTableWidgetItem*> items = table->selectedItems();
    for (const QTableWidgetItem* item : items) {
        if (!rows.contains(item->row()))
            rows.append(item->row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

CreateFactoryDialog::CreateFactoryDialog(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::CreateFactoryDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    initTables();
    connectSignals();
}

CreateFactoryDialog::~CreateFactoryDialog() = default;

void CreateFactoryDialog::connectSignals()
{
    connect(ui->addAllModesButton, &QPushButton::clicked, this, &CreateFactoryDialog::addAllModels);
    connect(ui->addSelectedModeButton, &QPushButton::clicked, this, &CreateFactoryDialog::addSelectedModels);
    connect(ui->removeSelectedModeButton, &QPushButton::clicked, this,
            &CreateFactoryDialog::removeSelectedModels);
    connect(ui->removeAllModesButton, &QPushButton::clicked, this, &CreateFactoryDialog::removeAllModels);
    connect(this, &QDialog::accepted, this, &CreateFactoryDialog::updateSupportedModels);
}

void CreateFactoryDialog::initTables()
{
    // Both tables get the same two columns and whole-row, multi-row selection.
    for (QTableWidget* table : {ui->availableModesTableWidget, ui->groupMembersTableWidget}) {
        table->setColumnCount(2);
        table->setHorizontalHeaderLabels({QStringLiteral("Model Name"), QStringLiteral("Available")});
        table->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    QTableWidget* left = ui->availableModesTableWidget;
    // addSelectedModels relies on this order: row 0 is ZOR-ONE and row 1 is ZOR-TWO.
    left->setRowCount(2);
    left->setItem(0, 0, centredItem(kModelOne));
    left->setItem(0, 1, centredItem(QStringLiteral("Yes")));
    left->setItem(1, 0, centredItem(kModelTwo));
    left->setItem(1, 1, centredItem(QStringLiteral("Yes")));
    updateOkButton();
}

void CreateFactoryDialog::updateOkButton()
{
    // Ok is enabled only while at least one model is chosen.
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(ui->groupMembersTableWidget->rowCount() > 0);
}

bool CreateFactoryDialog::containsModel(const QString& model) const
{
    const QTableWidget* table = ui->groupMembersTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Every cell is compared, so the name counts wherever it appears in a row.
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            if (item && item->text() == model)
                return true;
        }
    }
    return false;
}

bool CreateFactoryDialog::containsModelOne() const
{
    return containsModel(kModelOne);
}

bool CreateFactoryDialog::containsModelTwo() const
{
    return containsModel(kModelTwo);
}

void CreateFactoryDialog::insertModelRow(int row, const QString& model)
{
    QTableWidget* table = ui->groupMembersTableWidget;
    table->insertRow(row);
    table->setItem(row, 0, centredItem(model));
    table->setItem(row, 1, centredItem(QStringLiteral("Yes")));
}

// Adds whichever model is missing, ZOR-ONE above ZOR-TWO; never a model twice.
void CreateFactoryDialog::addAllModels()
{
    // If only ZOR-TWO is present at row 0, ZOR-ONE goes in above it; if only ZOR-ONE is present,
    // ZOR-TWO goes in at row 1.
    if (!containsModelOne())
        insertModelRow(0, kModelOne);
    if (!containsModelTwo())
        insertModelRow(1, kModelTwo);
    updateOkButton();
}

void CreateFactoryDialog::addSelectedModels()
{
    const QList<int> rows = selectedRows(ui->availableModesTableWidget);
    for (int row : rows) {
        // If any selected model is already chosen, nothing is added at all, not even the other
        // selected model.
        if ((row == 0 && containsModelOne()) || (row == 1 && containsModelTwo()))
            return;
    }
    QTableWidget* right = ui->groupMembersTableWidget;
    const QTableWidget* left = ui->availableModesTableWidget;
    // Rows are appended in reverse, so selecting both models puts ZOR-TWO above ZOR-ONE.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int target = right->rowCount();
        right->insertRow(target);
        for (int column = 0; column < left->columnCount(); ++column) {
            if (const QTableWidgetItem* item = left->item(*it, column))
                right->setItem(target, column, item->clone());
        }
    }
    updateOkButton();
}

void CreateFactoryDialog::removeSelectedModels()
{
    const QList<int> rows = selectedRows(ui->groupMembersTableWidget);
    // Rows are removed from the highest index down, so the lower indexes stay valid; rows 0 and 1
    // are removed as 1, then 0.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        ui->groupMembersTableWidget->removeRow(*it);
    updateOkButton();
}

void CreateFactoryDialog::removeAllModels()
{
    QTableWidget* table = ui->groupMembersTableWidget;
    while (table->rowCount() > 0)
        table->removeRow(table->rowCount() - 1);
    updateOkButton();
}

void CreateFactoryDialog::updateSupportedModels()
{
    const bool one = containsModelOne();
    const bool two = containsModelTwo();
    // Only ZOR-TWO gives 2, only ZOR-ONE gives 1, and both give 3.
    m_supportedModels = (one ? 1 : 0) | (two ? 2 : 0);
}
