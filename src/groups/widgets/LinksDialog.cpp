/*
 * Edits a key list against the parameter catalogue. The category box refills the three narrower
 * boxes, and the four current texts pick catalogue items. Add and Remove then change both the
 * shown rows and the key list. Rows are matched only by their text, so the list widget and m_keys
 * are kept in step by hand.
 */
#include "groups/widgets/LinksDialog.h"

#include "groups/widgets/Logging.h"
#include "ui_LinksDialog.h"

#include <QComboBox>
#include <QDebug>
#include <QListWidget>

namespace {

// Clearing first leaves the box empty, so addItems makes the first entry current; an empty list
// leaves the box blank.
void refill(QComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
}

} // namespace

LinksDialog::LinksDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::LinksDialog)
{
    m_ui->setupUi(this);
    // The form's captions of the index and parameter boxes stand beside the
    // wrong boxes; name each box by what it holds.
    m_ui->label_3->setText(QCoreApplication::translate("LinksDialog", "Index:"));
    m_ui->label_5->setText(QCoreApplication::translate("LinksDialog", "Parameter:"));
    // Filling the empty box makes "All" current, which fills the other boxes.
    m_ui->mainComboBox->addItems(m_categories.categoryNames());
}

LinksDialog::~LinksDialog() = default;

QString LinksDialog::rowText(const CategoryItem& item)
{
    return item.category + QLatin1Char(' ') + item.index + QLatin1Char(' ') + item.channel +
           QLatin1Char(' ') + item.parameter;
}

void LinksDialog::setKeys(const QStringList& keys)
{
    m_keys = keys;
    m_ui->selectedItemsListWidget->clear();
    // Walks the catalogue, not the given keys, so rows come in catalogue order. Keys without a
    // catalogue item get no row, yet they stay in m_keys.
    for (const CategoryItem& item : m_categories.items()) {
        if (m_keys.contains(item.key))
            addLinkItem(item);
    }
}

void LinksDialog::on_mainComboBox_currentTextChanged(const QString& text)
{
    const CategoryInfo info = m_categories.categoryInfo(text);
    refill(m_ui->sub1ComboBox, info.indexes);
    refill(m_ui->sub2ComboBox, info.channels);
    refill(m_ui->sub3ComboBox, info.parameters);
}

void LinksDialog::on_addButton_clicked()
{
    qCDebug(lcGroupWidgets) << "on_addButton_clicked()";
    const QVector<CategoryItem> items = matchingItems();
    for (const CategoryItem& item : items) {
        addLinkItem(item);
        // A key already held, whether from setKeys or an earlier Add, is not appended again.
        if (!m_keys.contains(item.key))
            m_keys.append(item.key);
    }
}

void LinksDialog::on_removeButton_clicked()
{
    qCDebug(lcGroupWidgets) << "on_removeButton_clicked()";
    const QVector<CategoryItem> items = matchingItems();
    for (const CategoryItem& item : items) {
        removeLinkItem(item);
        // removeAll also drops repeats of the key that came in through setKeys.
        m_keys.removeAll(item.key);
    }
}

void LinksDialog::addLinkItem(const CategoryItem& item)
{
    const QString text = rowText(item);
    qCDebug(lcGroupWidgets).noquote() << "addLinkItem()" << text;
    // Two items with the same four fields share one row text, so the second adds no row, although
    // its key is still recorded by the caller.
    if (!m_ui->selectedItemsListWidget->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        return;
    m_ui->selectedItemsListWidget->addItem(text);
}

void LinksDialog::removeLinkItem(const CategoryItem& item)
{
    const QString text = rowText(item);
    qCDebug(lcGroupWidgets).noquote() << "removeLinkItem()" << text;
    const QList<QListWidgetItem*> rows =
        m_ui->selectedItemsListWidget->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Deleting a QListWidgetItem takes it out of its list; every row with the same text goes.
    for (QListWidgetItem* row : rows)
        delete row;
}

QVector<CategoryItem> LinksDialog::matchingItems() const
{
    return m_categories.findItems({m_ui->mainComboBox->currentText(), m_ui->sub1ComboBox->currentText(),
                                   m_ui->sub2ComboBox->currentText(), m_ui->sub3ComboBox->currentText()});
}
