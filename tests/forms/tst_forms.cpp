/*
 * Checks the widgets that the generated setupUi code builds, by building each form on a fresh top
 * widget and inspecting the result. The checks cover the top widget's class, size, title and
 * modality; members found by object name with their geometry, texts and check states; menus,
 * button boxes and tab order; images; word wrap; and whether labels fit their text in the
 * program's font. buildForm maps a form name to a build instance, whose Ui struct is a local that
 * goes out of scope while the widgets stay owned by the returned top widget. Two probe dialogs add
 * on_<member>_<signal> slots so slotsByName can see which of them setupUi connects. Several tests
 * show windows and grab pixels, so they need a windowing platform.
 */
#include "TestMain.h"
#include "WidgetChecks.h"
#include "store/ImageResources.h"

#include "ui_AboutDialog.h"
#include "ui_ClearAllFactoryPresetsDialog.h"
#include "ui_ClearAllUserPresetsDialog.h"
#include "ui_ConfigureGroupDialog.h"
#include "ui_ConfirmUpgradeFirmwareDialog.h"
#include "ui_GlobalWindow.h"
#include "ui_LinksDialog.h"
#include "ui_SelectGroupMembersDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <functional>
#include <memory>

namespace {

// Builds a form on a fresh top widget; a non-empty name is set before setupUi.
template <typename Ui, typename Top>
std::unique_ptr<QWidget> build(const QString& presetName)
{
    // The name must be set before setupUi, because generated setupUi sets the form's object name
    // only when the widget has none; topLevel checks this with "ownName".
    auto top = std::make_unique<Top>();
    if (!presetName.isEmpty())
        top->setObjectName(presetName);
    Ui ui; // owns nothing: the widgets belong to the top widget
    ui.setupUi(top.get());
    return top;
}

std::unique_ptr<QWidget> buildForm(const QString& form, const QString& presetName = QString())
{
    using Builder = std::function<std::unique_ptr<QWidget>(const QString&)>;
    // A function-local static, so the table is built on the first call only. A new form needs both
    // an entry here and its ui_ header included above.
    static const QHash<QString, Builder> builders{
        {"GlobalWindow", build<Ui_GlobalWindow, QMainWindow>},
        {"ConfigureGroupDialog", build<Ui_ConfigureGroupDialog, QDialog>},
        {"SelectGroupMembersDialog", build<Ui_SelectGroupMembersDialog, QDialog>},
        {"ConfirmUpgradeFirmwareDialog", build<Ui_ConfirmUpgradeFirmwareDialog, QDialog>},
        {"AboutDialog", build<Ui_AboutDialog, QDialog>},
        {"LinksDialog", build<Ui_LinksDialog, QDialog>},
        {"ClearAllFactoryPresetsDialog", build<Ui_ClearAllFactoryPresetsDialog, QDialog>},
        {"ClearAllUserPresetsDialog", build<Ui_ClearAllUserPresetsDialog, QDialog>},
    };
    const auto it = builders.find(form);
    // An unknown name gives nullptr. Only topLevel checks for that; the other tests dereference
    // the result directly, so every name they pass must be in this table.
    return it == builders.end() ? nullptr : (*it)(presetName);
}

// The two clear-presets dialogs are left out. imagesResolve uses kForms.mid(1), every form but
// GlobalWindow, which has its own row there.
const QStringList kForms{
    "GlobalWindow", "ConfigureGroupDialog", "SelectGroupMembersDialog", "ConfirmUpgradeFirmwareDialog",
    "AboutDialog",  "LinksDialog"};

// Returns the first of the "text" and "title" properties the object has. An object with neither
// gives a null string, which never equals the empty texts members_data expects.
QString textOf(const QObject* object)
{
    for (const char* property : {"text", "title"}) {
        const QVariant value = object->property(property);
        if (value.isValid())
            return value.toString();
    }
    return QString();
}

// Records which by-name slots setupUi bound, by firing each member's signal.
class ConfigureGroupProbe : public QDialog
{
    Q_OBJECT
public:
    // Generated setupUi connects slots by name on this object, binding each slot below whose name
    // matches on_<objectName>_<signal>.
    ConfigureGroupProbe() { m_ui.setupUi(this); }
    // One entry is appended per slot call, in firing order.
    QStringList calls;

private slots:
    void on_disableButton_clicked() { calls << "disableButton"; }
    void on_carbonCopyButton_clicked() { calls << "carbonCopyButton"; }
    void on_advancedConfigButton_clicked() { calls << "advancedConfigButton"; }
    void on_exceptionsButton_clicked() { calls << "exceptionsButton"; }
    void on_setupLinksButton_clicked() { calls << "setupLinksButton"; }
    void on_selectMembersButton_clicked() { calls << "selectMembersButton"; }
    // QLineEdit::textChanged carries the text and QTextEdit::textChanged carries nothing, so the
    // two slot signatures differ to match.
    void on_nameLineEdit_textChanged(const QString&) { calls << "nameLineEdit"; }
    void on_descriptionTextEdit_textChanged() { calls << "descriptionTextEdit"; }

private:
    Ui_ConfigureGroupDialog m_ui;
};

// Only three members get slots here; the sub combo boxes have none, which the last row of
// slotsByName checks.
class LinksProbe : public QDialog
{
    Q_OBJECT
public:
    LinksProbe() { m_ui.setupUi(this); }
    QStringList calls;

private slots:
    // The text is recorded as well, so the test also sees the signal's argument.
    void on_mainComboBox_currentTextChanged(const QString& text) { calls << "mainComboBox:" + text; }
    void on_addButton_clicked() { calls << "addButton"; }
    void on_removeButton_clicked() { calls << "removeButton"; }

private:
    Ui_LinksDialog m_ui;
};

// Fires the user-facing signal of a member the way a user would.
void poke(QWidget* widget)
{
    // The casts are tried in this order. A widget of none of these kinds is left untouched, so a
    // row for it expects no calls. For a combo box, adding the first item to an empty list makes
    // it current, which emits currentTextChanged with "typed".
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->click();
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(QStringLiteral("typed"));
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        text->setPlainText(QStringLiteral("typed"));
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->addItem(QStringLiteral("typed"));
}

} // namespace

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    // Registers the image resources that the forms' style sheets and icons name, before any form
    // is built.
    void initTestCase() { initImageResources(); }

    // The group list's scroll bar: its handle stands out from the groove it moves in,
    // whichever of the two style sheets applies.
    void groupListScrollHandleVisible()
    {
        // A content widget 4000 pixels tall in an 800-pixel window forces the vertical scroll bar
        // to show with a maximum above 0.
        QMainWindow window;
        Ui_GlobalWindow ui;
        ui.setupUi(&window);
        auto* content = new QWidget;
        content->setMinimumSize(900, 4000);
        ui.scrollArea->setWidget(content);
        window.resize(1000, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QScrollBar* bar = ui.scrollArea->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);

        // The slider option is rebuilt from the bar's state so the style can report where the
        // handle and the groove lie.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        // At value 0 the handle sits at the top, so the add-page area below it is groove, and its
        // centre shows the groove colour.
        const QRect handle =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QRect groove =
            bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, bar);
        QVERIFY(!handle.isEmpty() && !groove.isEmpty());
        // The colours are read from the rendered bar, so whichever style sheet applies decides
        // them.
        const QImage image = bar->grab().toImage();
        const QColor handleColour = image.pixelColor(handle.center());
        const QColor grooveColour = image.pixelColor(groove.center());
        QVERIFY2(handleColour != grooveColour, qPrintable(handleColour.name()));
        // The groove must be exactly 51,51,51, while the handle only has to differ from it.
        QCOMPARE(grooveColour, QColor(51, 51, 51));
    }

    void topLevel_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("modality");
        // Modality is stored as int, so the data column needs no registered enum type.
        QTest::newRow("main window") << "GlobalWindow"
                                     << "QMainWindow" << QSize(1024, 744) << "ZOR Controller"
                                     << int(Qt::NonModal);
        QTest::newRow("configure group")
            << "ConfigureGroupDialog"
            << "QDialog" << QSize(596, 422) << "Configure Group" << int(Qt::NonModal);
        QTest::newRow("select members")
            << "SelectGroupMembersDialog"
            << "QDialog" << QSize(898, 586) << "Select Group Members" << int(Qt::NonModal);
        QTest::newRow("firmware update")
            << "ConfirmUpgradeFirmwareDialog"
            << "QDialog" << QSize(362, 229) << "Firmware Update" << int(Qt::ApplicationModal);
        QTest::newRow("about") << "AboutDialog"
                               << "QDialog" << QSize(451, 328) << "About" << int(Qt::ApplicationModal);
        QTest::newRow("links") << "LinksDialog"
                               << "QDialog" << QSize(632, 441) << "Select Exceptions" << int(Qt::NonModal);
    }
    void topLevel()
    {
        QFETCH(QString, form);
        QFETCH(QString, className);
        QFETCH(QSize, size);
        QFETCH(QString, title);
        QFETCH(int, modality);
        const auto top = buildForm(form);
        QVERIFY(top);
        // Built with no name set first, so the name comes from the form itself.
        QCOMPARE(top->objectName(), form);
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), className);
        QCOMPARE(top->size(), size);
        QCOMPARE(top->windowTitle(), title);
        QCOMPARE(int(top->windowModality()), modality);

        // A name set by the owner stays.
        const auto named = buildForm(form, QStringLiteral("ownName"));
        QCOMPARE(named->objectName(), QStringLiteral("ownName"));
    }

    // Members addressed by name: class, place, text and check state.
    void members_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry"); // null: not checked
        QTest::addColumn<QString>("text");   // null: not checked
        QTest::addColumn<QString>("check");  // "", "plain", "unchecked", "checked"

        // A null QString marks a column as unchecked. A "" literal becomes an empty but non-null
        // QString, so it requires an empty text, as for newGroupButton.
        const QString none;
        auto row = [](const char* form, const char* name, const char* cls, QRect geometry,
                      const QString& text, const char* check = "") {
            // Rows are named form.member, for example "GlobalWindow.newGroupButton".
            QTest::addRow("%s.%s", form, name)
                << QString::fromLatin1(form) << QString::fromLatin1(name) << QString::fromLatin1(cls)
                << geometry << text << QString::fromLatin1(check);
        };

        row("GlobalWindow", "centralwidget", "QWidget", QRect(), none);
        row("GlobalWindow", "containerFrame", "QFrame", QRect(), none);
        row("GlobalWindow", "topFrame", "QFrame", QRect(), none);
        row("GlobalWindow", "scrollArea", "QScrollArea", QRect(0, 0, 935, 766), none);
        row("GlobalWindow", "scrollAreaWidgetContents", "QWidget", QRect(), none);
        row("GlobalWindow", "newGroupButton", "QPushButton", QRect(945, 30, 65, 35), "", "plain");
        row("GlobalWindow", "debugLoggerButton", "QPushButton", QRect(935, 150, 41, 51), "Debug\nLogger",
            "plain");
        row("GlobalWindow", "menubar", "QMenuBar", QRect(), none);

        row("ConfigureGroupDialog", "buttonBox", "QDialogButtonBox", QRect(210, 380, 341, 32), none);
        row("ConfigureGroupDialog", "label", "QLabel", QRect(30, 20, 60, 16), "Status:");
        row("ConfigureGroupDialog", "label_5", "QLabel", QRect(30, 350, 61, 16), "Members:");
        row("ConfigureGroupDialog", "statusLabel", "QLabel", QRect(130, 20, 60, 16), "Enabled");
        row("ConfigureGroupDialog", "nameLineEdit", "QLineEdit", QRect(130, 50, 113, 21), "");
        row("ConfigureGroupDialog", "carbonCopyButton", "QRadioButton", QRect(130, 85, 100, 20),
            "Carbon Copy", "checked");
        row("ConfigureGroupDialog", "advancedConfigButton", "QRadioButton", QRect(130, 135, 171, 20),
            "Advanced Configuration", "unchecked");
        row("ConfigureGroupDialog", "descriptionTextEdit", "QTextEdit", QRect(130, 190, 421, 131), none);
        row("ConfigureGroupDialog", "disableButton", "QPushButton", QRect(430, 20, 113, 32), "Disable",
            "unchecked");
        row("ConfigureGroupDialog", "exceptionsButton", "QPushButton", QRect(430, 80, 113, 32),
            "->Exceptions", "plain");
        row("ConfigureGroupDialog", "setupLinksButton", "QPushButton", QRect(430, 130, 113, 32),
            "->Setup Links", "plain");
        row("ConfigureGroupDialog", "selectMembersButton", "QPushButton", QRect(120, 340, 113, 32),
            "Select...", "plain");

        row("SelectGroupMembersDialog", "availableUnitsTableWidget", "QTableWidget", QRect(10, 60, 361, 451),
            none);
        row("SelectGroupMembersDialog", "groupMembersTableWidget", "QTableWidget", QRect(510, 60, 361, 451),
            none);
        row("SelectGroupMembersDialog", "label", "QLabel", QRect(20, 30, 101, 16), "Available Units:");
        row("SelectGroupMembersDialog", "label_2", "QLabel", QRect(510, 20, 111, 20), "Group Members:");
        row("SelectGroupMembersDialog", "addAllUnitsButton", "QPushButton", QRect(410, 170, 61, 41), ">>");
        row("SelectGroupMembersDialog", "addSelectedUnitButton", "QPushButton", QRect(410, 220, 61, 41), ">");
        row("SelectGroupMembersDialog", "removeSelectedUnitButton", "QPushButton", QRect(410, 270, 61, 41),
            "<");
        row("SelectGroupMembersDialog", "removeAllUnitsButton", "QPushButton", QRect(410, 320, 61, 41), "<<");

        row("ConfirmUpgradeFirmwareDialog", "unitNameLabel", "QLabel", QRect(210, 0, 151, 21), "Unit Name");
        row("ConfirmUpgradeFirmwareDialog", "unitFirmwareVersionLabel", "QLabel", QRect(210, 20, 151, 21),
            "Unit firmware version");
        row("ConfirmUpgradeFirmwareDialog", "fileFirmwareVersionLabel", "QLabel", QRect(210, 40, 151, 21),
            "firmware file version ");
        row("ConfirmUpgradeFirmwareDialog", "helpLabel_3", "QLabel", QRect(30, 40, 161, 21),
            "Target firmware version: ");
        row("ConfirmUpgradeFirmwareDialog", "helpLabel_5", "QLabel", QRect(30, 160, 191, 21),
            "Update firmware?");
        row("ConfirmUpgradeFirmwareDialog", "helpLabel", "QLabel", QRect(30, 70, 311, 91),
            "The firmware of this unit should be updated to target version. The update process can have "
            "multiple "
            "steps; please do not power off the unit of disconnect the network until it is finished. Should "
            "the "
            "process fail, try again.");
        row("ConfirmUpgradeFirmwareDialog", "buttonBox", "QDialogButtonBox", QRect(145, 190, 171, 24), none);

        row("AboutDialog", "label", "QLabel", QRect(10, 10, 351, 21), "Unit Information:");
        row("AboutDialog", "deviceNameLabel", "QLabel", QRect(190, 30, 190, 16), "ZOR");
        // These seven labels are checked only for class and an empty text; QRect() skips their
        // geometry.
        for (const char* value : {"SNLabel", "ipAddrLabel", "macAddrLabel", "firmwareVersionLabel",
                                  "mcuFirmwareVersionLabel", "dspFirmwareVersionLabel", "unitTypeLabel"})
            row("AboutDialog", value, "QLabel", QRect(), "");
        row("AboutDialog", "appVersionLabel", "QLabel", QRect(180, 230, 190, 16), "");
        row("AboutDialog", "label_10", "QLabel", QRect(30, 230, 131, 16), "Application Version:");
        row("AboutDialog", "label_12", "QLabel", QRect(30, 170, 151, 16), "DSP Firmware Version:");
        row("AboutDialog", "label_13", "QLabel", QRect(30, 130, 111, 16), "Firmware Version:");
        row("AboutDialog", "label_3", "QLabel", QRect(10, 270, 441, 20), none);

        row("LinksDialog", "buttonBox", "QDialogButtonBox", QRect(280, 400, 341, 32), none);
        row("LinksDialog", "label", "QLabel", QRect(30, 40, 111, 16), "Exception Links:");
        row("LinksDialog", "addButton", "QPushButton", QRect(510, 280, 113, 32), "Add");
        row("LinksDialog", "removeButton", "QPushButton", QRect(510, 320, 113, 32), "Remove");
        row("LinksDialog", "mainComboBox", "QComboBox", QRect(150, 280, 331, 26), none);
        row("LinksDialog", "sub1ComboBox", "QComboBox", QRect(150, 310, 331, 26), none);
        row("LinksDialog", "sub2ComboBox", "QComboBox", QRect(150, 340, 331, 26), none);
        row("LinksDialog", "sub3ComboBox", "QComboBox", QRect(150, 370, 331, 26), none);
        row("LinksDialog", "selectedItemsListWidget", "QListWidget", QRect(150, 20, 461, 241), none);
        row("LinksDialog", "label_2", "QLabel", QRect(30, 287, 71, 16), "Category:");
        row("LinksDialog", "label_5", "QLabel", QRect(30, 376, 71, 16), "Index:");
    }
    void members()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, check);
        const auto top = buildForm(form);
        // Exactly one widget must carry the name, so a duplicate object name anywhere in the form
        // fails the row.
        const QList<QWidget*> found = top->findChildren<QWidget*>(name);
        QCOMPARE(found.size(), 1);
        QWidget* widget = found.first();
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // QRect() is null, so such rows skip the geometry check.
        if (!geometry.isNull())
            QCOMPARE(widget->geometry(), geometry);
        if (!text.isNull())
            QCOMPARE(textOf(widget), text);
        // "plain" means a button that is not checkable. "unchecked" and "checked" mean a checkable
        // button in that state.
        if (!check.isEmpty()) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            QVERIFY(button);
            QCOMPARE(button->isCheckable(), check != QLatin1String("plain"));
            QCOMPARE(button->isChecked(), check == QLatin1String("checked"));
        }
    }

    // Value fields start empty; their owners fill them.
    void emptyInputs_data()
    {
        QTest::addColumn<QString>("form");
        for (const QString& form : {"ConfigureGroupDialog", "SelectGroupMembersDialog", "LinksDialog"})
            QTest::newRow(qPrintable(form)) << form;
    }
    void emptyInputs()
    {
        QFETCH(QString, form);
        const auto top = buildForm(form);
        for (auto* combo : top->findChildren<QComboBox*>())
            QCOMPARE(combo->count(), 0);
        for (auto* list : top->findChildren<QListWidget*>())
            QCOMPARE(list->count(), 0);
        for (auto* table : top->findChildren<QTableWidget*>())
            QCOMPARE(table->rowCount() * table->columnCount(), 0);
        for (auto* text : top->findChildren<QTextEdit*>())
            QVERIFY(text->toPlainText().isEmpty());
    }

    void globalWindowMenus()
    {
        const auto top = buildForm(QStringLiteral("GlobalWindow"));
        auto* window = qobject_cast<QMainWindow*>(top.get());
        QVERIFY(window);
        QMenuBar* bar = window->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("menubar"));
        QCOMPARE(bar->geometry(), QRect(0, 0, 1024, 23));

        // Lists each action as objectName=text, using the submenu's object name for menu actions
        // and "---" for separators, in the owner's actions() order.
        auto entries = [](const QWidget* owner) {
            QStringList list;
            for (const QAction* action : owner->actions())
                list << (action->menu() ? action->menu()->objectName() : action->objectName()) + '=' +
                            (action->isSeparator() ? QStringLiteral("---") : action->text());
            return list;
        };
        QCOMPARE(entries(bar), QStringList({"menuTools=Tools", "aboutMenu=Help"}));
        auto* tools = window->findChild<QMenu*>(QStringLiteral("menuTools"));
        auto* help = window->findChild<QMenu*>(QStringLiteral("aboutMenu"));
        QVERIFY(tools && help);
        QCOMPARE(entries(tools),
                 QStringList({"setSoftwarePasswordAction=Set Software Password", "newGroupAction=New Group",
                              "demoModeAction=Enter Demo Mode", "actionEnable_Update=Enable Update",
                              "updateAllUnitsFirmwareAction=Firmware Update All Units"}));
        QCOMPARE(entries(help), QStringList({"actionAbout=About"}));

        auto* enableUpdate = window->findChild<QAction*>(QStringLiteral("actionEnable_Update"));
        QVERIFY(enableUpdate);
        // actionEnable_Update is the only action that starts hidden. Every other action without a
        // menu must be visible, while submenu actions are not checked.
        QVERIFY(!enableUpdate->isVisible());
        auto* demo = window->findChild<QAction*>(QStringLiteral("demoModeAction"));
        QVERIFY(demo->isCheckable());
        QVERIFY(!demo->isChecked());
        for (auto* action : window->findChildren<QAction*>()) {
            if (action != enableUpdate && !action->menu())
                QVERIFY2(action->isVisible(), qPrintable(action->objectName()));
        }
    }

    // The top frame keeps its 1024 pixels and stays centred at every window width.
    void globalWindowTopFrameCentred_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("form width") << 1024;
        QTest::newRow("wider") << 1300;
        QTest::newRow("much wider") << 1921;
    }
    void globalWindowTopFrameCentred()
    {
        QFETCH(int, width);
        const auto top = buildForm(QStringLiteral("GlobalWindow"));
        top->resize(width, 900);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        auto* frame = top->findChild<QFrame*>(QStringLiteral("topFrame"));
        auto* central = top->findChild<QWidget*>(QStringLiteral("centralwidget"));
        QCOMPARE(frame->width(), 1024);
        // The left edge, relative to the central widget, must be half the spare width within one
        // pixel. For example, with a central widget 1921 wide, (1921 - 1024) / 2 = 448 in integer
        // division against 448.5 exactly, hence the tolerance.
        const int left = frame->mapTo(central, QPoint(0, 0)).x();
        QVERIFY2(qAbs(left - (central->width() - 1024) / 2) <= 1, qPrintable(QString::number(left)));
        QCOMPARE(frame->mapTo(central, QPoint(0, 0)).y(), 0);
    }

    // Every picture a form names, in a style sheet or an icon, resolves.
    void imagesResolve_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("styleSheetImages");
        QTest::addColumn<int>("iconButtons");
        // GlobalWindow names one style-sheet image and has one button with an icon; every other
        // form in kForms has neither.
        QTest::newRow("main window") << "GlobalWindow" << QStringList{":/images/globalBackground.png"} << 1;
        for (const QString& form : kForms.mid(1))
            QTest::newRow(qPrintable(form)) << form << QStringList() << 0;
    }
    void imagesResolve()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, styleSheetImages);
        QFETCH(int, iconButtons);
        const auto top = buildForm(form);
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        // findChildren returns only descendants, so the top widget is added to cover its own style
        // sheet.
        widgets.prepend(top.get());

        // Captures what lies between "url(" and ")", trimmed. The path is passed to QFile::exists
        // as it stands, so a quoted url would keep its quotes.
        static const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
        QStringList named;
        int withIcon = 0;
        for (QWidget* widget : widgets) {
            if (widget->objectName().startsWith(QLatin1String("qt_")))
                continue; // Qt's own helpers, such as the menu bar's extension button
            auto matches = url.globalMatch(widget->styleSheet());
            while (matches.hasNext()) {
                const QString path = matches.next().captured(1).trimmed();
                QVERIFY2(QFile::exists(path), qPrintable(widget->objectName() + ": " + path));
                named << path;
            }
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                // The continue skips only the icon check; this widget's style-sheet urls were
                // already collected above.
                if (button->icon().isNull())
                    continue;
                ++withIcon;
                QVERIFY2(!button->icon().pixmap(button->iconSize(), QIcon::Normal, QIcon::Off).isNull(),
                         qPrintable(widget->objectName()));
            }
        }
        // Sorted so that widget order does not matter; a path named by two widgets appears twice.
        named.sort();
        QCOMPARE(named, styleSheetImages);
        QCOMPARE(withIcon, iconButtons);
    }

    void newGroupButtonIcon()
    {
        const auto top = buildForm(QStringLiteral("GlobalWindow"));
        auto* button = top->findChild<QPushButton*>(QStringLiteral("newGroupButton"));
        QVERIFY(button);
        // Both icon states are rendered at 98x54 and compared pixel by pixel with the resource
        // images, after converting those to the rendered format so a format difference alone
        // cannot fail the test.
        QCOMPARE(button->iconSize(), QSize(98, 54));
        const QIcon icon = button->icon();
        const QImage off = icon.pixmap(QSize(98, 54), QIcon::Normal, QIcon::Off).toImage();
        const QImage on = icon.pixmap(QSize(98, 54), QIcon::Normal, QIcon::On).toImage();
        QCOMPARE(off, QImage(QStringLiteral(":/images/newGroupOff.png")).convertToFormat(off.format()));
        QCOMPARE(on, QImage(QStringLiteral(":/images/newGroupOn.png")).convertToFormat(on.format()));
    }

    void buttonBoxes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("result");
        // The flags are combined as int so the column holds plain numbers, matching the int cast
        // of standardButtons() below.
        const int okCancel = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
        const int yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
        for (const char* form : {"ConfigureGroupDialog", "SelectGroupMembersDialog", "LinksDialog"}) {
            QTest::addRow("%s ok", form)
                << form << okCancel << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
            QTest::addRow("%s cancel", form)
                << form << okCancel << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
        }
        QTest::newRow("firmware yes") << "ConfirmUpgradeFirmwareDialog" << yesNo << int(QDialogButtonBox::Yes)
                                      << int(QDialog::Accepted);
        QTest::newRow("firmware no") << "ConfirmUpgradeFirmwareDialog" << yesNo << int(QDialogButtonBox::No)
                                     << int(QDialog::Rejected);
    }
    void buttonBoxes()
    {
        QFETCH(QString, form);
        QFETCH(int, buttons);
        QFETCH(int, pressed);
        QFETCH(int, result);
        const auto top = buildForm(form);
        auto* dialog = qobject_cast<QDialog*>(top.get());
        auto* box = top->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(dialog && box);
        QCOMPARE(int(box->standardButtons()), buttons);
        QCOMPARE(box->orientation(), Qt::Horizontal);
        // -1 is neither Accepted (1) nor Rejected (0), so the comparison below proves that the
        // click set the result.
        dialog->setResult(-1);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // This relies on the button box's accepted and rejected signals being wired to the
        // dialog's accept and reject, which set the result and hide the dialog.
        box->button(QDialogButtonBox::StandardButton(pressed))->click();
        QCOMPARE(dialog->result(), result);
        QVERIFY(!dialog->isVisible());
    }

    // The owners' on_<member>_<signal> slots are bound by member name.
    void slotsByName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("call");
        // For the configure dialog, the expected call equals the member name.
        for (const char* member :
             {"disableButton", "carbonCopyButton", "advancedConfigButton", "exceptionsButton",
              "setupLinksButton", "selectMembersButton", "nameLineEdit", "descriptionTextEdit"})
            QTest::addRow("configure %s", member) << "ConfigureGroupDialog" << member << member;
        QTest::newRow("links main combo") << "LinksDialog"
                                          << "mainComboBox"
                                          << "mainComboBox:typed";
        QTest::newRow("links add") << "LinksDialog"
                                   << "addButton"
                                   << "addButton";
        QTest::newRow("links remove") << "LinksDialog"
                                      << "removeButton"
                                      << "removeButton";
        // Other members reach no slot.
        QTest::newRow("links sub1 combo") << "LinksDialog"
                                          << "sub1ComboBox" << QString();
    }
    void slotsByName()
    {
        QFETCH(QString, form);
        QFETCH(QString, member);
        QFETCH(QString, call);
        // The unique_ptr owns whichever probe was made; calls points into that probe and stays
        // valid while dialog lives.
        std::unique_ptr<QDialog> dialog;
        QStringList* calls = nullptr;
        if (form == QLatin1String("ConfigureGroupDialog")) {
            auto* probe = new ConfigureGroupProbe;
            calls = &probe->calls;
            dialog.reset(probe);
        } else {
            auto* probe = new LinksProbe;
            calls = &probe->calls;
            dialog.reset(probe);
        }
        QWidget* widget = dialog->findChild<QWidget*>(member);
        QVERIFY(widget);
        poke(widget);
        // A null call means the member must reach no slot at all.
        QCOMPARE(*calls, call.isNull() ? QStringList() : QStringList{call});
    }

    // Creation order is the tab order of these dialogs.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("order");
        // The order includes label_2 to label_4, which members_data does not cover but which are
        // still direct children in the focus chain.
        QTest::newRow("configure group") << "ConfigureGroupDialog"
                                         << QStringList{"buttonBox",
                                                        "label",
                                                        "label_2",
                                                        "label_3",
                                                        "label_4",
                                                        "label_5",
                                                        "statusLabel",
                                                        "nameLineEdit",
                                                        "carbonCopyButton",
                                                        "advancedConfigButton",
                                                        "descriptionTextEdit",
                                                        "disableButton",
                                                        "exceptionsButton",
                                                        "setupLinksButton",
                                                        "selectMembersButton"};
        QTest::newRow("firmware update") << "ConfirmUpgradeFirmwareDialog"
                                         << QStringList{"helpLabel",
                                                        "helpLabel_2",
                                                        "helpLabel_3",
                                                        "unitFirmwareVersionLabel",
                                                        "fileFirmwareVersionLabel",
                                                        "helpLabel_4",
                                                        "unitNameLabel",
                                                        "helpLabel_5",
                                                        "buttonBox"};
    }
    void tabOrder()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, order);
        const auto top = buildForm(form);
        QStringList chain;
        // Walks the focus chain once round from the top widget back to itself. Only direct
        // children are kept, so widgets inside others, such as a button box's own buttons, are
        // skipped.
        for (QWidget* w = top->nextInFocusChain(); w != top.get(); w = w->nextInFocusChain()) {
            if (w->parentWidget() == top.get())
                chain << w->objectName();
        }
        QCOMPARE(chain, order);
    }

    // Every label shows its whole text in the program's font, inside its dialog.
    void labelsShowWholeTexts_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("clear factory presets") << "ClearAllFactoryPresetsDialog";
        QTest::newRow("clear user presets") << "ClearAllUserPresetsDialog";
    }
    void labelsShowWholeTexts()
    {
        QFETCH(QString, form);
        // The guard restores the application font even if a check returns early, so the change
        // does not carry over into later tests.
        const QFont appFont = QApplication::font();
        const auto restoreFont = qScopeGuard([appFont] { QApplication::setFont(appFont); });
        // The same font and 12-pixel size that MixerForm applies.
        QFont font(QStringLiteral(".AppleSystemUIFont"));
        font.setPixelSize(12);
        QApplication::setFont(font);
        const auto top = buildForm(form);
        top->show();
        QVERIFY(QTest::qWaitForWindowExposed(top.get()));
        const QList<QLabel*> labels = top->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        QStringList cut;
        for (const QLabel* label : labels) {
            QCOMPARE(label->font().pixelSize(), 12);
            const QSize room = zortest::labelTextRoom(label);
            // Flags 0 measure the text without wrapping, breaking lines only at embedded newlines.
            const QSize needed = label->fontMetrics().size(0, label->text());
            if (needed.width() > room.width() || needed.height() > room.height())
                cut << QStringLiteral("%1 needs %2x%3, has %4x%5")
                           .arg(label->objectName())
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height());
            // A label whose unclippedRect differs from its own rect is reported as cut off by its
            // dialog.
            if (zortest::unclippedRect(label) != label->rect())
                cut << label->objectName() + QStringLiteral(" cut off by the dialog");
        }
        // Every cut label is collected first, so a single failure message names all of them.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("; "))));
    }

    void wordWrap()
    {
        const auto top = buildForm(QStringLiteral("ConfirmUpgradeFirmwareDialog"));
        const QList<QLabel*> labels = top->findChildren<QLabel*>();
        // Eight labels: the six that members_data names, plus helpLabel_2 and helpLabel_4 from the
        // tab order.
        QCOMPARE(labels.size(), 8);
        for (const QLabel* label : labels)
            QVERIFY2(label->wordWrap(), qPrintable(label->objectName()));
    }
};

// The moc include is needed because the Q_OBJECT classes are declared in this .cpp file.
ZOR_TEST_MAIN(TestForms)
#include "tst_forms.moc"
