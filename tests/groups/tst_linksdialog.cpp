/*
 * Exercises the link-selection dialogs the way a user does, through their named child widgets. A
 * step string is parsed into a Step. run then chooses texts in the four combo boxes and clicks Add
 * or Remove. rows and keys() read the resulting state back. choicesFollowCategory and editing are
 * fed from data tables; the other slots check rows against the Categories catalogue, how the
 * button box ends exec(), the window look, caption placement and debug log lines. Each test builds
 * its own dialog, so no state carries over between tests.
 */
#include "TestMain.h"
#include "groups/widgets/LinksDialog.h"
#include "groups/widgets/SelectExceptionsDialog.h"
#include "groups/widgets/SelectLinkedItemsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// One press of Add or Remove after choosing the four boxes by text, written
// "add|category|index|channel|parameter"; an empty text means the box must be
// empty.
struct Step
{
    // True presses addButton; false presses removeButton.
    bool add = true;
    // Up to four texts, one per box, in the order category, index, channel, parameter; entries
    // past the end read as empty through QStringList::value.
    QStringList choice;
};

// The first part is the verb, and any verb other than exactly "add" means remove. For example,
// "remove|PEQ|1|Input 1|All" gives add false and choice {"PEQ", "1", "Input 1", "All"}. An empty
// text still splits into one empty part, so takeFirst always has an element to take.
Step parseStep(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('|'));
    Step step;
    step.add = parts.takeFirst() == QLatin1String("add");
    step.choice = parts;
    return step;
}

// Looks a child up by object name and aborts the whole run through qFatal when it is absent, so
// callers dereference the result without checking it.
template <typename T>
T* child(QWidget* dialog, const char* name)
{
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("missing child %s", name);
    return widget;
}

// Lists every item text of a box in order, so the offered choices can be compared as a whole list.
QStringList entries(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Texts of the selected-items list in display order, one entry per row.
QStringList rows(QWidget* dialog)
{
    const auto* list = child<QListWidget>(dialog, "selectedItemsListWidget");
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Chooses a text in a box the way a user does; false when the box does not
// offer it.
bool choose(QComboBox* box, const QString& text)
{
    // An empty expected text passes only when the box has no items and shows nothing, as the index
    // box does for Limiter; the box is left untouched.
    if (text.isEmpty())
        return box->count() == 0 && box->currentText().isEmpty();
    // An exact, case-sensitive match, so a prefix or a different case of an item does not count as
    // offered.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // The text is read back after the change rather than trusting the index, so the step fails if
    // the box ends up showing something else.
    return box->currentText() == text;
}

bool run(QWidget* dialog, const Step& step)
{
    // The category box comes first because the other boxes' items depend on it, as
    // choicesFollowCategory checks; the later choices are looked up only after that refill.
    const char* boxes[] = {"mainComboBox", "sub1ComboBox", "sub2ComboBox", "sub3ComboBox"};
    for (int i = 0; i < 4; ++i) {
        // Returns before any button is pressed when a box does not offer its text, so a failing
        // step adds or removes nothing.
        if (!choose(child<QComboBox>(dialog, boxes[i]), step.choice.value(i)))
            return false;
    }
    // A QTest left click, so the button's clicked signal fires as it does for a user.
    QTest::mouseClick(child<QPushButton>(dialog, step.add ? "addButton" : "removeButton"), Qt::LeftButton);
    return true;
}

// The category box must offer exactly these entries in this order, with "All" first.
const QStringList allNames{"All",     "Levels", "Mixer",  "LPF",  "HPF",  "PEQ",
                           "Limiter", "Mute",   "Invert", "Link", "Delay"};
// Empty lists that keep the data tables readable; in rows whose key count is over 10, noKeys
// stands where the keys are not compared.
const QStringList noKeys;
const QStringList noSteps;

} // namespace

class TestLinksDialog : public QObject
{
    Q_OBJECT
private slots:
    // A fresh dialog has no rows and no keys, offers every category, and shows "All" in all four
    // boxes.
    void startsEmptyWithAllChosen()
    {
        LinksDialog dialog;
        QVERIFY(rows(&dialog).isEmpty());
        QVERIFY(dialog.keys().isEmpty());
        QCOMPARE(entries(child<QComboBox>(&dialog, "mainComboBox")), allNames);
        for (const char* name : {"mainComboBox", "sub1ComboBox", "sub2ComboBox", "sub3ComboBox"})
            QCOMPARE(child<QComboBox>(&dialog, name)->currentText(), QStringLiteral("All"));
    }

    // Each row names a category and the complete item lists the three lower boxes must then hold;
    // an empty list means the box is emptied.
    void choicesFollowCategory_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("indexes");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("parameters");

        const QStringList inOut{"All", "Input 1", "Input 2", "Output 1", "Output 2"};
        const QStringList out{"All", "Output 1", "Output 2"};
        // For Levels the index box is empty and the parameter box holds only Gain, with no "All"
        // entry.
        QTest::newRow("levels: no index, no All parameter")
            << "Levels" << QStringList() << inOut << QStringList{"Gain"};
        QTest::newRow("mixer") << "Mixer" << QStringList{"All", "1", "2", "3", "4"}
                               << QStringList{"All", "Input 1", "Input 2"}
                               << QStringList{"All", "Gain", "On"};
        QTest::newRow("limiter empties index and parameter")
            << "Limiter" << QStringList() << out << QStringList();
        QTest::newRow("link") << "Link" << QStringList() << QStringList{"All", "Input 1", "Output 1"}
                              << QStringList();
        // Going back to All restores the widest lists: ten indexes, six channels and eleven
        // parameters, each list preceded by "All".
        QTest::newRow("back to all") << "All"
                                     << QStringList{"All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                                     << QStringList{"All",     "Input 1",  "Input 2", "Input 3",
                                                    "Input 4", "Output 1", "Output 2"}
                                     << QStringList{"All",  "Gain",      "Frequency", "Q",
                                                    "Type", "Threshold", "Delay",     "VU in",
                                                    "Mute", "Invert",    "On",        "Link"};
    }
    void choicesFollowCategory()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, indexes);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, parameters);

        LinksDialog dialog;
        auto* main = child<QComboBox>(&dialog, "mainComboBox");
        // Go through another category first so that every box is refilled.
        main->setCurrentText(QStringLiteral("PEQ"));
        main->setCurrentText(category);
        QCOMPARE(main->currentText(), category);
        // Pairs each box name with its expected list so that all three boxes are checked in one
        // loop.
        const struct
        {
            const char* name;
            QStringList expected;
        } boxes[] = {{"sub1ComboBox", indexes}, {"sub2ComboBox", channels}, {"sub3ComboBox", parameters}};
        for (const auto& box : boxes) {
            auto* combo = child<QComboBox>(&dialog, box.name);
            QCOMPARE(entries(combo), box.expected);
            // value(0) is empty for an expected empty list, so an emptied box must also show no
            // current text; otherwise the first item, usually "All" but "Gain" for Levels, must be
            // current.
            QCOMPARE(combo->currentText(), box.expected.value(0));
        }
    }

    // Given keys are set before the steps run. Row and key counts differ only when a given key
    // matches no catalogue item, because such a key stays in keys() but gets no row. Row text
    // joins category, index, channel and parameter with single spaces, so an empty index leaves a
    // double space and an empty parameter leaves a trailing space, as in "Delay  Output 2 ".
    void editing_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("keyCount");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("lastRow");
        QTest::addColumn<QStringList>("keys"); // compared whole unless keyCount is over 10

        // Choosing All in every box yields 246 rows and 246 keys; rowsMatchKeys ties this same
        // step to the full Categories list.
        QTest::newRow("add everything")
            << noKeys << QStringList{"add|All|All|All|All"} << 246 << 246 << "Levels  Input 1 Gain"
            << "Delay  Output 2 " << noKeys;
        // A second full add leaves both counts at 246, so adding never duplicates an item.
        QTest::newRow("add everything twice")
            << noKeys << QStringList{"add|All|All|All|All", "add|All|All|All|All"} << 246 << 246
            << "Levels  Input 1 Gain"
            << "Delay  Output 2 " << noKeys;
        QTest::newRow("single item added twice")
            << noKeys << QStringList{"add|PEQ|1|Input 1|Gain", "add|PEQ|1|Input 1|Gain"} << 1 << 1
            << "PEQ 1 Input 1 Gain"
            << "PEQ 1 Input 1 Gain" << QStringList{"InputEQ1Edit0dBgain"};
        // A single remove takes out an item that was added twice, because it was stored only once.
        QTest::newRow("added twice then removed")
            << noKeys
            << QStringList{"add|PEQ|1|Input 1|Gain", "add|PEQ|1|Input 1|Gain", "remove|PEQ|1|Input 1|Gain"}
            << 0 << 0 << QString() << QString() << noKeys;
        // Removing with All in the parameter box drops every parameter of PEQ band 1 on Input 1,
        // leaving 195 PEQ items.
        QTest::newRow("all eq less one band of one channel")
            << noKeys << QStringList{"add|PEQ|All|All|All", "remove|PEQ|1|Input 1|All"} << 195 << 195
            << "PEQ 1 Input 2 Gain"
            << "PEQ 10 Output 2 On" << noKeys;
        // Empty index and parameter choices must meet empty boxes, and Limiter then yields one row
        // for each of the two outputs.
        QTest::newRow("limiter has no index and no parameter")
            << noKeys << QStringList{"add|Limiter||All|"} << 2 << 2 << "Limiter  Output 1 Threshold"
            << "Limiter  Output 2 Threshold" << QStringList{"Output1LimiterdBu", "Output2LimiterdBu"};
        QTest::newRow("mixer source 3")
            << noKeys << QStringList{"add|Mixer|3|Input 2|On"} << 1 << 1 << "Mixer 3 Input 2 On"
            << "Mixer 3 Input 2 On" << QStringList{"Aes1Mute2"};
        QTest::newRow("eq band 10") << noKeys << QStringList{"add|PEQ|10|Output 2|Q"} << 1 << 1
                                    << "PEQ 10 Output 2 Q"
                                    << "PEQ 10 Output 2 Q" << QStringList{"OutputEQ2Edit9qFactor"};
        // A parameter chosen under category All narrows the add to items with that parameter in
        // any category; here that is only the two limiter rows.
        QTest::newRow("threshold under all")
            << noKeys << QStringList{"add|All|All|All|Threshold"} << 2 << 2 << "Limiter  Output 1 Threshold"
            << "Limiter  Output 2 Threshold" << QStringList{"Output1LimiterdBu", "Output2LimiterdBu"};
        // Index 3 under All gives 26 rows. They start with Mixer index-3 items and end with a Link
        // row that has no index.
        QTest::newRow("index 3 under all brings the links")
            << noKeys << QStringList{"add|All|3|All|All"} << 26 << 26 << "Mixer 3 Input 1 Gain"
            << "Link  Output 1 " << noKeys;
        // "VU in" is offered in the parameter box but matches no item, so the add does nothing.
        QTest::newRow("nothing for VU in")
            << noKeys << QStringList{"add|All|All|All|VU in"} << 0 << 0 << QString() << QString() << noKeys;

        // keys() keeps the given order, while the rows come out in catalogue order, so Levels
        // comes before Link.
        QTest::newRow("given keys shown in catalogue order")
            << QStringList{"OutputLink", "Aes1Mute2", "Input1LevelControl"} << noSteps << 3 << 3
            << "Levels  Input 1 Gain"
            << "Link  Output 1 " << QStringList{"OutputLink", "Aes1Mute2", "Input1LevelControl"};
        // A key added by a step is appended after the given keys, and its row goes to the end.
        QTest::newRow("added rows go to the end")
            << QStringList{"OutputLink", "Input1LevelControl"} << QStringList{"add|Mute||Input 1|"} << 3 << 3
            << "Levels  Input 1 Gain"
            << "Mute  Input 1 " << QStringList{"OutputLink", "Input1LevelControl", "Input1Mute"};
        // A key the catalogue lacks gets no row but stays in keys(): one row, two keys.
        QTest::newRow("unknown key kept")
            << QStringList{"NoSuchKey", "Output1Mute"} << noSteps << 1 << 2 << "Mute  Output 1 "
            << "Mute  Output 1 " << QStringList{"NoSuchKey", "Output1Mute"};
        // Removing everything clears every catalogue key but keeps the unknown one.
        QTest::newRow("unknown key survives removing everything")
            << QStringList{"Output1Mute", "NoSuchKey"}
            << QStringList{"add|All|All|All|All", "remove|All|All|All|All"} << 0 << 1 << QString()
            << QString() << QStringList{"NoSuchKey"};
        // Adding Mute for all channels skips the already given Input2Mute, which stays first among
        // the 4 keys.
        QTest::newRow("adding a given key does not repeat it")
            << QStringList{"Input2Mute"} << QStringList{"add|Mute||All|"} << 4 << 4 << "Mute  Input 2 "
            << "Mute  Output 2 " << QStringList{"Input2Mute", "Input1Mute", "Output1Mute", "Output2Mute"};
        // A key given twice shows as one row, and removing that row drops both copies from keys().
        QTest::newRow("key given twice shows one row, removed whole")
            << QStringList{"Input1Mute", "InputLink", "Input1Mute"} << QStringList{"remove|Mute||Input 1|"}
            << 1 << 1 << "Link  Input 1 "
            << "Link  Input 1 " << QStringList{"InputLink"};
        QTest::newRow("removing what is absent changes nothing")
            << QStringList{"InputLink"} << QStringList{"remove|PEQ|All|All|All", "remove|Levels||All|Gain"}
            << 1 << 1 << "Link  Input 1 "
            << "Link  Input 1 " << QStringList{"InputLink"};
    }
    // Runs on SelectExceptionsDialog, which look() shows to be a LinksDialog, so the same child
    // names apply.
    void editing()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, steps);
        QFETCH(int, rowCount);
        QFETCH(int, keyCount);
        QFETCH(QString, firstRow);
        QFETCH(QString, lastRow);
        QFETCH(QStringList, keys);

        SelectExceptionsDialog dialog;
        dialog.setKeys(given);
        for (const QString& step : steps)
            QVERIFY2(run(&dialog, parseStep(step)), qPrintable(step));

        const QStringList shown = rows(&dialog);
        QCOMPARE(shown.size(), rowCount);
        // value() gives an empty QString on an empty list, so expected empty first and last rows
        // match a dialog with zero rows.
        QCOMPARE(shown.value(0), firstRow);
        QCOMPARE(shown.value(shown.size() - 1), lastRow);
        // The set is as large as the list only when no row text repeats.
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), shown.size());
        QCOMPARE(dialog.keys().size(), keyCount);
        // Key lists over 10 are not spelled out, so only their count and distinctness are checked.
        if (keyCount <= 10)
            QCOMPARE(dialog.keys(), keys);
        else
            QCOMPARE(QSet<QString>(dialog.keys().cbegin(), dialog.keys().cend()).size(), keyCount);
    }

    // Every row stands for the key it was added with: after adding one item at
    // a time the keys follow the rows one to one.
    void rowsMatchKeys()
    {
        LinksDialog dialog;
        // A default-constructed Categories supplies the catalogue; rows must follow its items()
        // order as formatted by rowText, and keys must follow its item keys.
        const Categories categories;
        run(&dialog, parseStep(QStringLiteral("add|All|All|All|All")));
        const QStringList shown = rows(&dialog);
        QCOMPARE(shown.size(), categories.items().size());
        for (int i = 0; i < shown.size(); ++i) {
            QCOMPARE(shown[i], LinksDialog::rowText(categories.items()[i]));
            QCOMPARE(dialog.keys()[i], categories.items()[i].key);
        }
    }

    void buttonBoxEndsDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "ok" << int(QDialog::Accepted);
        QTest::newRow("cancel") << "cancel" << int(QDialog::Rejected);
        QTest::newRow("close button") << "close" << int(QDialog::Rejected);
    }
    void buttonBoxEndsDialog()
    {
        QFETCH(QString, how);
        QFETCH(int, result);

        SelectLinkedItemsDialog dialog;
        dialog.setKeys({"InputLink"});
        // A zero-timeout timer fires only once exec() is processing events, so the clicks happen
        // inside the modal loop and can end it.
        QTimer::singleShot(0, &dialog, [&] {
            run(&dialog, parseStep(QStringLiteral("add|PEQ|1|Input 1|Gain")));
            auto* box = child<QDialogButtonBox>(&dialog, "buttonBox");
            if (how == QLatin1String("ok"))
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            else if (how == QLatin1String("cancel"))
                QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            else
                dialog.close();
        });
        // Safety net: never leave the test waiting on a dialog.
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });
        // exec() blocks until the lambda ends the dialog; the 5 s fallback returns -1, which
        // matches neither expected result.
        QCOMPARE(dialog.exec(), result);
        // Read only after an accepted dialog; the edits are there either way.
        QCOMPARE(dialog.keys(), (QStringList{"InputLink", "InputEQ1Edit0dBgain"}));
    }

    void look_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("exceptions") << "exceptions"
                                    << "Select Exceptions"
                                    << "Exception Links:";
        QTest::newRow("linked items") << "linked"
                                      << "Select Linked Items"
                                      << "Active Links";
    }
    void look()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, caption);

        // A unique_ptr to the base holds either kind of dialog, so each subclass's title and label
        // are read through LinksDialog.
        std::unique_ptr<LinksDialog> dialog;
        if (kind == QLatin1String("exceptions"))
            dialog.reset(new SelectExceptionsDialog);
        else
            dialog.reset(new SelectLinkedItemsDialog);
        // The dialog has no parent, so it is a top-level window.
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(child<QLabel>(dialog.get(), "label")->text(), caption);

        const Qt::WindowFlags flags = dialog->windowFlags();
        // The window-type bits must be exactly Dialog, with a close button and with no help,
        // minimize or maximize button.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        for (Qt::WindowType hint :
             {Qt::WindowContextHelpButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            QVERIFY(!(flags & hint));

        dialog->show();
        // The title is checked again after the window is exposed, so it must still hold once the
        // dialog is shown.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->windowTitle(), title);
        dialog->close();
    }

    // Each combo box is named by the caption on its row.
    void captionsNameTheirBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("category") << "mainComboBox"
                                  << "Category:";
        QTest::newRow("index") << "sub1ComboBox"
                               << "Index:";
        QTest::newRow("channel") << "sub2ComboBox"
                                 << "Channel:";
        QTest::newRow("parameter") << "sub3ComboBox"
                                   << "Parameter:";
    }
    void captionsNameTheirBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);

        SelectExceptionsDialog dialog;
        // The pointer from qPrintable stays valid until the end of this full expression, which
        // covers the lookup.
        const QRect boxRect = child<QComboBox>(&dialog, qPrintable(box))->geometry();
        const QLabel* nearest = nullptr;
        int best = INT_MAX;
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            // Only labels whose right edge lies left of the box's left edge are candidates.
            if (label->geometry().right() >= boxRect.left())
                continue; // not left of the box
            // The nearest label is the one whose vertical centre is closest to the box's; on a
            // tie, the first label found is kept.
            const int distance = qAbs(label->geometry().center().y() - boxRect.center().y());
            if (distance < best) {
                best = distance;
                nearest = label;
            }
        }
        QVERIFY(nearest);
        QCOMPARE(nearest->text(), caption);
    }

    void logLines()
    {
        LinksDialog dialog;
        // ignoreMessage must be registered before the message is emitted. Each registered message
        // is consumed once, and one that never appears fails the test.
        QTest::ignoreMessage(QtDebugMsg, "on_addButton_clicked()");
        QTest::ignoreMessage(QtDebugMsg, "addLinkItem() Link  Input 1 ");
        run(&dialog, parseStep(QStringLiteral("add|Link||Input 1|")));
        QTest::ignoreMessage(QtDebugMsg, "on_removeButton_clicked()");
        QTest::ignoreMessage(QtDebugMsg, "removeLinkItem() Link  Input 1 ");
        run(&dialog, parseStep(QStringLiteral("remove|Link||Input 1|")));
    }
};

ZOR_TEST_MAIN(TestLinksDialog)
#include "tst_linksdialog.moc"
