"""The input mixer page and the levels page of the mixer window form."""
from uixml import W, L, s, ss, size, num, dbl, flag, enum, font, icon
from styles import (SLIDER_V, WHITE, CAPTION, BAR, COMBO, LINKED_COMBO, TRANSPARENT, UNIT_CHOOSER, DYNAMICS_SIDE_X,
                    border, button, label, styled_frame, meter_slot, slider, spin, line_edit, combo,
                    operating_mode_button, page, tab_pictures)

# Input mixer strips in declaration order: strip, caption, meter container, initial level (dB), ticks.
STRIPS = [
    ("analog1Widget1", "label", "horizontalLayoutWidget", 0, "TicksBothSides"),
    ("analog2Widget1", "analog2Label", "horizontalLayoutWidget_2", -48, "TicksRight"),
    ("analog1Widget2", "label_2", "horizontalLayoutWidget_27", -48, "TicksRight"),
    ("analog2Widget2", "analog2Label_2", "horizontalLayoutWidget_3", 0, "TicksRight"),
    ("aes1Widget1", "label_3", "horizontalLayoutWidget_4", 0, "TicksRight"),
    ("aes2Widget1", "label_4", "horizontalLayoutWidget_5", -48, "TicksRight"),
    ("aes1Widget2", "label_5", "horizontalLayoutWidget_6", -48, "TicksRight"),
    ("aes2Widget2", "label_6", "horizontalLayoutWidget_7", 0, "TicksRight"),
]
SOURCE_X = {"analog1": 300, "analog2": 450, "aes1": 600, "aes2": 750}
CAPTIONS = {"analog1": "ANALOG 1", "analog2": "ANALOG 2", "aes1": "AES 1", "aes2": "AES 2"}


def mixer_strip(strip, caption, host, level, ticks):
    src, k = strip[:-len("Widget1")], strip[-1]
    analog = src.startswith("analog")
    slider_geo = (15, 76, 34, 205 if strip == "analog1Widget1" else 204) if analog else (16, 22, 34, 258)
    image = "analogBackground.png" if analog else "aesBackground.png"
    children = [
        label(caption, (0, 2, 142, 15), CAPTIONS[src], styleSheet=ss(CAPTION), alignment=enum("Qt::AlignCenter")),
        slider(src + "LevelSlider" + k, slider_geo, -4800, 0, 100, 1000, level * 100, vertical=True, ticks=ticks,
               style=SLIDER_V, focusPolicy=enum("Qt::TabFocus")),
        line_edit(src + "NameLineEdit" + k, (12, 20, 120, 18) if analog else (55, 20, 85, 18)),
        button(src + "MuteButton" + k, (100, 260, 38, 38), "muteOff.png", "muteOn.png", (42, 42), True),
        spin("QDoubleSpinBox", src + "LevelSpinBox" + k, (5, 285, 50, 25) if analog else (6, 285, 50, 25),
             -48.0, 0.0, float(level), step=1.0, decimals=2, special="MUTE"),
        meter_slot(src + "Frame" + k, (80, 50, 15, 250), host, (0, 0, 16, 251), src + "LevelLayout" + k),
    ]
    geo = (SOURCE_X[src], 10 if k == "1" else 326, 146, 315)
    return W("QWidget", strip, geo, children, styleSheet=ss(border(strip, image, "\n", blank=True)))


def to_input(n):
    host = "horizontalLayoutWidget_%d" % (14 + n)
    widget = "toInput%dWidget" % n
    lay = L("QHBoxLayout", "input%dLevelDisplayLayout" % n, spacing=6, margins=0)
    style = "#%s {\nborder-image: url(:/images/input%dLabel.png); \nbackground-repeat: no-repeat;\n}" % (widget, n)
    return W("QWidget", widget, (907, 140 if n == 1 else 450, 99, 68), [
        button("toInput%dButton" % n, (40, 2, 71, 68), checkable=(n == 1), styleSheet=ss(TRANSPARENT)),
        W("QWidget", host, (20, 20, 16, 31), layout=lay),
    ], styleSheet=ss(style))


def input_mixer_page():
    children = [operating_mode_button("operatingModeButton1"),
                button("aesToAnalogButton", (6, 290, 130, 40), "aesToAnalogOff.png", "aesToAnalogOn.png", (130, 40),
                       True, flat=flag(True))]
    children += [mixer_strip(*strip) for strip in STRIPS]
    children += [
        label("inputsLabel1", (160, 140, 144, 95), styleSheet=ss(border("inputsLabel1", "inputsLabel.png", "\n", True))),
        label("inputsLabel2", (160, 460, 144, 95), styleSheet=ss(border("inputsLabel2", "inputsLabel.png", "\n", True))),
        to_input(1), to_input(2),
        combo("linkedDevicesComboBox1", UNIT_CHOOSER, frame=flag(False),
              contextMenuPolicy=enum("Qt::ActionsContextMenu"),
              styleSheet=ss("background-color: rgb(255, 255, 255);\nselection-background-color: rgb(34, 84, 207);")),
        label("aes_description", (0, 400, 149, 147),
              styleSheet=ss(border("aes_description", "aes_description.png", "\n", True))),
        label("aesInputMixer", (2, 260, 136, 18),
              styleSheet=ss(border("aesInputMixer", "aesInputMixer.png", "\n\n\n", True))),
        label("levelConnectLabel1_2", (270, 171, 30, 8), styleSheet=ss(BAR)),
        label("levelConnectLabel1_3", (270, 490, 30, 8), styleSheet=ss(BAR)),
    ]
    zorder = (["levelConnectLabel1_2", "inputsLabel1", "levelConnectLabel1_3", "operatingModeButton1",
               "aesToAnalogButton"] + [strip[0] for strip in STRIPS] +
              ["inputsLabel2", "toInput1Widget", "toInput2Widget", "linkedDevicesComboBox1", "aes_description",
               "aesInputMixer"])
    return page("inputMixerTab", children, style="",
                tab_icon=tab_pictures("inputMixerOff.png", "InputMixerOn.png", "inputMixer"),
                zorder=zorder)


# Levels page -----------------------------------------------------------------------------------

STRIP_POS = {"input1": (330, 3), "input2": (330, 320), "output1": (570, 3), "output2": (570, 320)}
STRIP_STYLE = {
    "input1": "#input1Widget {border-image:url(:/images/input1Background.png);}\n",
    "input2": "#input2Widget {border-image:url(:/images/input1Background.png);}\n",
    "output1": "#output1Widget {border-image:url(:/images/output1Background.png);\n}",
    "output2": "#output2Widget {border-image:url(:/images/output1Background.png);\n}",
}
# Children of each channel strip in declaration order.
STRIP_ORDER = {
    "input1": ("spin mute eq name rms meter slider caption", "horizontalLayoutWidget_9", "input1LevelLayout", "label_7"),
    "input2": ("slider spin mute eq name rms meter caption", "horizontalLayoutWidget_10", "input2levelLayout", "label_9"),
    "output1": ("mute eq phase name meter rms slider spin caption", "horizontalLayoutWidget_11", "output1LevelLayout",
                "label_8"),
    "output2": ("slider spin mute eq phase name meter rms caption", "horizontalLayoutWidget_12", "output2LevelLayout",
                "label_10"),
}
EQ_JUMP = {"input1": "toInputEQ1DelayButton", "input2": "toInputEQ2DelayButton",
           "output1": "toOutputEQ1DelayButton", "output2": "toOutputEQ2DelayButton"}


def channel_strip(ch):
    order, host, layout, caption = STRIP_ORDER[ch]
    second = ch.endswith("2")
    rms = ch + "RMSLimiterButton"
    make = {
        "caption": lambda: label(caption, (0, 7, 175, 15), ch.upper()[:-1] + " " + ch[-1], styleSheet=ss(CAPTION),
                                 alignment=enum("Qt::AlignCenter")),
        "slider": lambda: slider(ch + "LevelSlider", (18, 27, 34, 263), -4800, 1200, 100, 1000, 0, vertical=True,
                                 ticks="TicksBothSides" if ch == "input1" else "TicksRight",
                                 interval=100 if ch == "input1" else None, style=SLIDER_V,
                                 focusPolicy=enum("Qt::TabFocus")),
        "spin": lambda: spin("QDoubleSpinBox", ch + "LevelSpinBox", (10, 292, 50, 25), -48.0, 12.0, 0.0, step=0.1,
                             decimals=2, special="MUTE"),
        "mute": lambda: button(ch + "MuteButton", (130, 270, 38, 38), "muteOff.png", "muteOn.png", (42, 42), True),
        "eq": lambda: button(EQ_JUMP[ch], (130, 50, 38, 38), "EQDLYButtonOff.png", "eqDLYButtonOn.png", (40, 40),
                             False, **({"autoRepeat": flag(True)} if ch == "input1" else {})),
        "phase": lambda: button(ch + "PhaseToggleButton", (130, 110, 38, 38), "phaseNormalButton.png",
                                "phaseInverted.png", (40, 40), True),
        "name": lambda: line_edit(ch + "NameLineEdit", (60, 26, 105, 18)),
        "rms": lambda: button(rms, (130, 160 if second else 190, 40, 40), checkable=False,
                              font=font("Arial", 9, 50, bold=False),
                              styleSheet=ss("#%s {\nborder-image:url(:/images/buttonBackground.png);}" % rms)),
        "meter": lambda: meter_slot(ch + "LevelFrame", (105, 55, 15, 250), host, (0, 0, 16, 241), layout,
                                    spacing=0 if ch == "input1" else 6,
                                    constraint=None if ch == "input1" else "QLayout::SetMaximumSize"),
    }
    x, y = STRIP_POS[ch]
    return W("QWidget", ch + "Widget", (x, y, 180, 323), [make[key]() for key in order.split()],
             styleSheet=ss(STRIP_STYLE[ch]))


def limiter_panel(n, suffix="", copy=False):
    """An output peak-limiter panel: the levels page's copy, or (copy=True) the output page's."""
    p = "limiter%d" % n
    name = lambda part: p + part + suffix
    panel = p + "Widget" + suffix
    host = {(1, False): 13, (2, False): 14, (1, True): 26, (2, True): 25}[(n, copy)]
    caption = {(1, False): "label_12", (2, False): "label_11", (1, True): "label_13", (2, True): "label_14"}[(n, copy)]
    release_label = "release%d" % (n + 2 if copy else n)
    focus = dict(focusPolicy=enum("Qt::WheelFocus")) if copy else {}
    slider_props = dict(cursor="<cursorShape>ArrowCursor</cursorShape>", focusPolicy=enum("Qt::TabFocus"),
                        autoFillBackground=flag(False)) if copy else dict(focusPolicy=enum("Qt::TabFocus"))
    vpk = slider(name("VpkSlider"), (14, 28, 50, 250) if copy else (22, 28, 34, 250), 10, 98, 1,
                 1 if (copy and n == 1) else 10, 98, vertical=True, ticks="TicksRight", style=SLIDER_V,
                 **(dict(invertedAppearance=flag(False)) if copy else {}), **slider_props)
    vpk_geo = ((12 if n == 1 else 10, 287, 50, 25) if copy else (12, 286, 50, 25))
    release_geo = (130, 287, 40, 25) if copy else (130, 285, 40, 26 if n == 2 else 25)
    parts = {
        "vpk": vpk,
        "vpkSpin": spin("QSpinBox", name("VpkSpinBox"), vpk_geo, 10, 98, 98, **focus),
        # The value column is wide enough for the widest value ("9999.00"), also scaled
        # down for a small screen.
        "link": spin("QSpinBox", name("VpkLinkSpinBox"), (104, 58, 72, 25), 10, 98, 98, nearest=True, **focus),
        "ohm": spin("QDoubleSpinBox", name("OhmSpinBox"), (104, 100, 72, 25), 1.0, 9999.0, 4.0, step=0.1,
                    decimals=2, **focus),
        "watt": spin("QSpinBox", name("WattSpinBox"), (104, 140, 72, 25), 0, 2400 if copy else 1202, 1200, **focus),
        "dbu": spin("QDoubleSpinBox", name("dBuSpinBox"), (104, 182, 72, 25), 19.22, 39.04, 39.03 if copy else 39.04,
                    step=0.1, decimals=2, **focus),
        "release": spin("QSpinBox", name("ReleaseSpinBox"), release_geo, 10, 100, 50,
                        **(dict(suffix="") if copy else {}), **focus),
        "meter": meter_slot(name("LevelFrame"), (82, 55, 15, 250), "horizontalLayoutWidget_%d" % host,
                            (0, 0, 16, 231), name("LevelLayout"), constraint=None),
        "caption": label(caption, (0, 10 if copy else 8, 175, 15), "LIMITER %d" % n, styleSheet=ss(CAPTION),
                         alignment=enum("Qt::AlignCenter")),
        "releaseLabel": label(release_label, (130, 265, 43, 14), font=font(points=11),
                              styleSheet=ss("#%s {border-image: url(:/images/relsease.png); }" % release_label)),
    }
    order = ("vpk vpkSpin link ohm watt dbu release meter caption releaseLabel" if copy
             else "vpk vpkSpin link ohm watt dbu meter release caption releaseLabel")
    style = "#%s {border-image:url(:/images/zorunitlimiter1Background.png);}\n" % panel
    geo = (DYNAMICS_SIDE_X, 0 if n == 1 else 320, 180, 323) if copy else (810, 3 if n == 1 else 320, 180, 323)
    return W("QWidget", panel, geo, [parts[key] for key in order.split()], styleSheet=ss(style))


def levels_page():
    children = [
        operating_mode_button("operatingModeButton2"),
        combo("linkedDevicesComboBox2", UNIT_CHOOSER, frame=flag(False), focusPolicy=enum("Qt::TabFocus"),
              styleSheet=ss(LINKED_COMBO + "\nfont: 12px;")),
    ]
    children += [channel_strip(ch) for ch in ("input1", "input2", "output1", "output2")]
    children += [limiter_panel(1), limiter_panel(2)]
    children += [
        button("toInputMixerButton1", (180, 150, 115, 52), "toInputMixer.png", None, (118, 55), False),
        button("toInputMixerButton2", (180, 470, 115, 52), "toInputMixer.png", None, (118, 55), False),
        button("inputLinkButton", (510, 310, 60, 39), "linkOff.png", "linkeOn.png", (60, 39), True),
        button("outputLinkButton", (750, 310, 60, 39), "linkOff.png", "linkeOn.png", (60, 39), True),
        label("levelConnectLabel1", (143, 170, 880, 8), styleSheet=ss(BAR)),
        label("levelConnectLabel2", (143, 490, 880, 8), styleSheet=ss(BAR)),
        label("levelConnect2WayLabel1", (530, 180, 8, 315), styleSheet=ss(BAR)),
        label("levelConnect2WayLabel2", (530, 490, 500, 8), styleSheet=ss(BAR)),
        label("limiter_description", (-5, 400, 149, 147),
              styleSheet=ss(border("limiter_description", "limiter_description.png", "\n", True))),
    ]
    zorder = ["levelConnect2WayLabel2", "levelConnect2WayLabel1", "levelConnectLabel2", "levelConnectLabel1",
              "operatingModeButton2", "linkedDevicesComboBox2", "input1Widget", "input2Widget", "output1Widget",
              "output2Widget", "limiter1Widget", "limiter2Widget", "toInputMixerButton1", "toInputMixerButton2",
              "inputLinkButton", "outputLinkButton", "limiter_description"]
    return page("levelsTab", children, tab_icon=tab_pictures("levelsOff.png", "levelsOn.png", "levels"), zorder=zorder)
