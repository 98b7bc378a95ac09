#!/usr/bin/env python3
"""Writes src/forms/MixerWindow.ui, the form of the mixer window, from the tables of this folder.

Run from anywhere: python3 tools/forms/gen_mixer_form.py. The output is committed; uic builds it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from uixml import W, L, A, s, ss, size, num, flag, enum, font, icon, pixmap, policy, ui_file  # noqa: E402
from styles import label, button, page  # noqa: E402
from pages_mixer_levels import input_mixer_page, levels_page, limiter_panel  # noqa: E402
from pages_eq_xover_dynamics import (eq_pages, xover_page, rms_limiter_page,  # noqa: E402
                                     output_rms_limiter_page)

# The 37 actions in declaration order: name, text, extra properties.
ACTIONS = [
    ("openAction", "Open"), ("saveAction", "Save"), ("loadFactoryFileAction", "Load Factory File"),
    ("restorePresetsAction", "Restore Presets"), ("backupPresetsAction", "Backup Presets"),
    ("enterPasswordAction", "Enter Password"), ("lockUnitAction", "Lock Unit"),
    ("firmwareUpdateAction", "Firmware Update"), ("actionAbout", "About"),
    ("powerOnPresetAction", "Power On Preset"), ("configurLockedAccessRightsAction", "Locked Access Rights"),
    ("configurUserAccessRightsAction", "User Access Rights"),
    ("configurAdminAccessRightsAction", "Admin Access Rights"),
    ("actionDeveloper_Access_Rights", "Developer Access Rights"),
    ("dispalyOnAction", "On", dict(checkable=flag(True), checked=flag(True))),
    ("delayedOffAction", "Delayed Off", dict(checkable=flag(True))),
    ("dimmedAction", "Dimmed", dict(checkable=flag(True))),
    ("actionNetwork_setting", "Network setting"), ("networkSettingsAction", "Network Settings"),
    ("autoPowerDownAction", "Auto Power Down"), ("userPasswordAction", "User Password"),
    ("adminPasswordAction", "Admin Password"), ("developerPasswordAction", "Developer Password "),
    ("actionLocked_Access_Rights_2", "Locked Access Rights"),
    ("lockedAccessRightsAction", "Locked Access Rights"), ("userAccessRightsAction", "User Access Rights"),
    ("adminAccessRightsAction", "Admin Access Rights"), ("clearAllUserPresetsAction", "Clear All User Presets"),
    ("clearAllFactoryPresetsAction", "Clear All Factory Presets"),
    ("presetAdminPasswordAction", "Admin Password"), ("presetDeveloperPasswordAction", "Developer Password"),
    ("presetLockedAccessRightsAction", "Locked Access Rights"),
    ("presetUserAccessRightsAction", "User Access Rights"),
    ("presetAdminAccessRightsAction", "Admin Access Rights"),
    ("readOnlyPresetRangeAction", "Read-Only Preset Range"), ("changePasswordAction", "Change Password"),
    ("resetAction", "Reset", dict(visible=flag(False))),
]

# Menus: name, title, child menus (declaration order), entries (menu order).
MENUS = [
    ("menuFile", "File", [], "openAction saveAction loadFactoryFileAction restorePresetsAction backupPresetsAction "
                             "resetAction"),
    ("menuHardware", "Hardware", [
        ("menuConfigure", "Configure", [
            ("configurAccessRightsMenu", "Access Rights", [],
             "configurLockedAccessRightsAction configurUserAccessRightsAction configurAdminAccessRightsAction"),
            ("menuDisplay", "Display", [], "dispalyOnAction delayedOffAction dimmedAction"),
        ], "changePasswordAction networkSettingsAction powerOnPresetAction readOnlyPresetRangeAction "
           "configurAccessRightsMenu autoPowerDownAction menuDisplay"),
        ("passwordMenu", "Change Password", [], "userPasswordAction adminPasswordAction developerPasswordAction"),
        ("accessRightsMenu", "Access Rights", [],
         "lockedAccessRightsAction userAccessRightsAction adminAccessRightsAction"),
    ], "enterPasswordAction passwordMenu accessRightsMenu menuConfigure lockUnitAction firmwareUpdateAction"),
    ("presetMenu", "Preset", [
        ("presetPasswordMenu", "Password", [], "presetAdminPasswordAction presetDeveloperPasswordAction"),
        ("presetAccessRightsMenu", "AccessRights", [],
         "presetLockedAccessRightsAction presetUserAccessRightsAction presetAdminAccessRightsAction"),
    ], "presetPasswordMenu presetAccessRightsMenu clearAllUserPresetsAction clearAllFactoryPresetsAction"),
    ("menuHelp", "Help", [], "actionAbout"),
]
MENU_BAR_STYLE = ("*{background:rgb(255, 255, 255);}\n"
                  "QMenuBar::item:selected, QMenu::item:selected {\n"
                  "    color: white;\n    background-color: rgb(0, 164, 255);\n}\n")
TABS_STYLE = ("*{background:transparent;}\n"
              "QTabBar::tab {\n    background:transparent;\n    width:75;\n    height:45;\n    margin-right:30;\n}\n"
              "QTabWidget::tab-bar {\n    left: 0px;\n}\n"
              "QTabWidget::pane {\n    background:transparent;\n}\n")
PANEL_FONT = font(".AppleSystemUIFont", weight=50, italic=False, bold=False)
STORE_STYLE = "background: rgba(252, 255, 255, 0);\n"
LEFT_VCENTER = "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter"


def menu(name, title, submenus, entries):
    return W("QMenu", name, None, [menu(*sub) for sub in submenus], title=s(title), addactions=entries.split())


def head_frame():
    flat = dict(flat=flag(True))
    transparent = ss("background:transparent;\n")
    children = [
        button("globalButton", (0, 5, 91, 51), "globalButton.png", None, (130, 70),
               styleSheet=ss("background:transparent;\n\n\n"), **flat),
        button("powerOnButton", (125, 3, 53, 53), "powerOn.png", "powerOff.png", (52, 52), True,
               styleSheet=transparent, **flat),
        button("opMute1Button", (185, 5, 52, 52), "opUnmute1Button.png", "opMute1Button.png", (52, 52), True,
               styleSheet=transparent, **flat),
        button("opMute2Button", (240, 5, 52, 52), "opUnute2Button.png", "opMute2Button.png", (52, 52), True,
               styleSheet=transparent, **flat),
        W("QLineEdit", "deviceNameLineEdit", (310, 5, 158, 17), font=PANEL_FONT,
          styleSheet=ss("background:rgb(252, 255, 255);\nfont: 12px;"), text=ss("No Name"), maxLength=num(15),
          alignment=enum("Qt::AlignCenter")),
        label("deviceLabel", (310, 35, 158, 17), pixmap=pixmap(":/images/deviceLabel.png")),
        W("QComboBox", "presetComboBox", (595, 5, 140, 25), minimumSize=size(0, 25), font=PANEL_FONT,
          styleSheet=ss("background-color: rgb(255, 255, 255);\nselection-background-color: rgb(34, 84, 207);\n"
                        "font: 12px;")),
        W("QLineEdit", "presetNameLineEdit", (595, 35, 140, 20), font=PANEL_FONT,
          styleSheet=ss("background:rgb(255, 255, 255);\nfont: 12px ;"), text=s("No Name"), maxLength=num(15),
          alignment=enum("Qt::AlignCenter")),
        button("deviceStoreButton", (740, 5, 60, 30), "storeOff.png", "storeOn.png", (64, 33), False,
               styleSheet=ss(STORE_STYLE), autoRepeat=flag(True), autoRepeatDelay=num(500),
               autoExclusive=flag(True)),
        button("deviceRecallButton", (810, 5, 60, 30), "recallButton.png", None, (64, 33), False,
               styleSheet=ss(STORE_STYLE), autoRepeat=flag(True)),
        button("computerRecallButton", (960, 5, 60, 30), "recallButton.png", None, (64, 33),
               styleSheet=ss(STORE_STYLE), autoRepeat=flag(True), autoExclusive=flag(True)),
        button("computerStoreButton", (890, 5, 60, 30), "storeOff.png", "storeOn.png", (64, 33),
               styleSheet=ss(STORE_STYLE), autoRepeat=flag(True)),
        label("onlineLabel", (490, 5, 90, 16), "OFFLINE", font=PANEL_FONT,
              styleSheet=ss("background: black;\nfont: 12px;"), alignment=enum("Qt::AlignCenter")),
        label("ipAdressLabel", (490, 25, 90, 16), "OFFLINE", font=PANEL_FONT,
              styleSheet=ss("background: black; color: white;\nfont: 11px;"), alignment=enum("Qt::AlignCenter")),
        label("tempLabel", (530, 45, 50, 15), "", font=PANEL_FONT,
              styleSheet=ss("background: black; color: white;\nfont: 11px;"), alignment=enum(LEFT_VCENTER)),
        label("tempLabel_2", (490, 45, 40, 15), "TEMP:", font=PANEL_FONT,
              styleSheet=ss("background: black; color: white;\nfont: 10px;"), alignment=enum(LEFT_VCENTER)),
    ]
    return W("QFrame", "headFrame", (0, 0, 1024, 60), children, sizePolicy=policy("Preferred", "Preferred"),
             maximumSize=size(1024, 60),
             styleSheet=ss("#headFrame {border-image:url(:/images/headerFramBackground.png);}"),
             frameShape=enum("QFrame::NoFrame"), frameShadow=enum("QFrame::Plain"), lineWidth=num(0))


def tab_frame():
    eq1, eq2, eq3, eq4 = eq_pages()
    pages = [page("tab_1", [], style=""), page("ta_2", [], style=""), input_mixer_page(), levels_page(), eq1, eq2,
             xover_page(), eq3, eq4, rms_limiter_page(), output_rms_limiter_page(limiter_panel)]
    tabs = W("QTabWidget", "tabs", (2, 2, 1031, 690), pages, font=font(points=12), focusPolicy=enum("Qt::NoFocus"),
             styleSheet=ss(TABS_STYLE), iconSize=size(76, 44), currentIndex=num(8))
    return W("QFrame", "tabFrame", (0, 60, 1024, 693), [tabs], maximumSize=size(1024, 695),
             styleSheet=ss("#tabFrame{border-image:url(:/images/tabBackground.png);}\n"),
             frameShape=enum("QFrame::StyledPanel"), frameShadow=enum("QFrame::Raised"))


def central_widget():
    no_frame = dict(frameShape=enum("QFrame::NoFrame"), frameShadow=enum("QFrame::Plain"), lineWidth=num(0))
    top = W("QFrame", "topFrame", None, [head_frame(), tab_frame()], minimumSize=size(1024, 753),
            maximumSize=size(1024, 753), zorder=["tabFrame", "headFrame"], **no_frame)
    container = W("QFrame", "containerFrame", None, minimumSize=size(1024, 753), maximumSize=size(1024, 753),
                  layout=L("QVBoxLayout", "verticalLayout_2", [top], spacing=6, margins=0), **no_frame)
    container.item_alignment = "Qt::AlignHCenter|Qt::AlignTop"
    return W("QWidget", "centralWidget", None, sizePolicy=policy("Expanding", "Expanding"),
             minimumSize=size(1024, 753), maximumSize=size(999999, 999999),
             styleSheet=ss("#centralWidget {\n\tbackground-color: black;\n}\n"),
             layout=L("QHBoxLayout", "horizontalLayout", [container], spacing=0, margins=0))


def mixer_window():
    menu_bar = W("QMenuBar", "menuBar", (0, 0, 1024, 22), [menu(*m) for m in MENUS],
                 styleSheet=ss(MENU_BAR_STYLE), addactions=[m[0] for m in MENUS])
    top = W("QMainWindow", "MixerWindow", (0, 0, 1024, 775), [central_widget(), menu_bar],
            windowModality=enum("Qt::NonModal"), sizePolicy=policy("Preferred", "Preferred"),
            focusPolicy=enum("Qt::TabFocus"), windowTitle=s("MixerWindow"), styleSheet=ss(""),
            documentMode=flag(True))
    actions = [A(row[0], row[1], **(row[2] if len(row) > 2 else {})) for row in ACTIONS]
    custom = [("QCustomPlot", "QWidget", "qcustomplot.h"),
              ("SpecialMaxValueSpinbox", "QSpinBox", "mainwindow/widgets/SpecialMaxValueSpinbox.h"),
              ("SpecialMaxValueDoubleSpinbox", "QDoubleSpinBox", "mainwindow/widgets/SpecialMaxValueDoubleSpinbox.h")]
    return ui_file("MixerWindow", top, actions, custom)


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    path = os.path.join(root, "src", "forms", "MixerWindow.ui")
    with open(path, "w", encoding="utf-8") as out:
        out.write(mixer_window())


if __name__ == "__main__":
    main()
