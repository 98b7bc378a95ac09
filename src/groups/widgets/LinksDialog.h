#pragma once

#include "groups/model/Categories.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class LinksDialog;
}

// Edits a list of linkable parameter keys. The user picks category, index,
// channel and parameter; Add and Remove act on every catalogue item that
// matches the four choices. Keys of no catalogue item are kept untouched.
class LinksDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LinksDialog(QWidget* parent = nullptr);
    ~LinksDialog() override;

    // Takes the list as the dialog's keys and shows a row for every catalogue
    // item whose key it holds, in catalogue order. Call once, before exec().
    void setKeys(const QStringList& keys);
    // The edited list; meaningful after an accepted dialog.
    QStringList keys() const { return m_keys; }

    // The text of the item's row: category, index, channel and parameter,
    // separated by single blanks, empty fields included.
    static QString rowText(const CategoryItem& item);

protected:
    std::unique_ptr<Ui::LinksDialog> m_ui;

private slots:
    // Connected by name by the form.
    void on_mainComboBox_currentTextChanged(const QString& text);
    void on_addButton_clicked();
    void on_removeButton_clicked();

private:
    void addLinkItem(const CategoryItem& item);
    void removeLinkItem(const CategoryItem& item);
    QVector<CategoryItem> matchingItems() const;

    Categories m_categories;
    QStringList m_keys;
};
