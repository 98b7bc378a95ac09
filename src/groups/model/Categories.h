#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

// One linkable parameter as the link dialogs offer it.
struct CategoryItem
{
    QString category;
    QString index;     // band "1".."10" (PEQ), source "1".."4" (Mixer), else empty
    QString channel;   // "Input 1", "Input 2", "Output 1" or "Output 2"
    QString parameter; // "Gain", "Frequency", "Q", "Type", "On", "Threshold" or empty
    QString key;       // the parameter key it stands for
};

// Choices of the link dialog's index, channel and parameter boxes for one category.
struct CategoryInfo
{
    QString name; // empty for "All"
    QStringList indexes;
    QStringList channels;
    QStringList parameters;
};

// Catalogue of the linkable parameters: 11 categories and one item per
// linkable key. Built complete by the constructor, never changed.
class Categories
{
public:
    Categories();

    const QStringList& categoryNames() const { return m_categoryNames; }
    // Empty lists for a name that is not a category.
    CategoryInfo categoryInfo(const QString& name) const;
    const QVector<CategoryItem>& items() const { return m_items; }

    // selection: category, index, channel, parameter (the texts of the link
    // dialog's four boxes; an empty box gives an empty text). Returns the
    // matching items in catalogue order.
    QVector<CategoryItem> findItems(const QStringList& selection) const;

private:
    void buildInfos();
    void buildItems();
    void logItems() const;
    static bool matches(const CategoryItem& item, const QString& category, const QString& index,
                        const QString& channel, const QString& parameter);

    QStringList m_categoryNames;
    QMap<QString, CategoryInfo> m_infos;
    QVector<CategoryItem> m_items;
};
