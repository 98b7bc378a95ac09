"""The four EQ pages, the crossover page and the two dynamics pages of the mixer window form."""
from uixml import W, L, s, ss, size, num, dbl, flag, enum, font, icon
from styles import (SLIDER_V, SLIDER_H, WHITE, CAPTION, COMBO, LINKED_COMBO, TRANSPARENT, SONGTI, UNIT_CHOOSER,
                    DYNAMICS_GRID_X, DYNAMICS_SIDE_X, orange, border, button, label, styled_frame, meter_slot, slider,
                    spin, combo, operating_mode_button, page, tab_pictures)

EQ_TYPES = ["Bell", "Notch", "AllPass", "Low Shelf", "High Shelf", "Band Pass", "High Pass", "Low Pass"]
DELAY_UNITS = ["ms", "s", "feet", "inch", "m", "mil", "mm"]
XOVER_TYPES = ["But 6dB", "Bes 6dB", "But 12dB", "Bes 12dB", "L-R 12dB", "But 18dB", "Bes 18dB", "But 24dB",
               "Bes 24dB", "L-R 24dB"]

# The four EQ pages: what differs among them.
#   prefix, meter hosts (frame 1, frame 2), filler, gain step, delay corrected to nearest,
#   digits-only frequency, declaration order of the page's children.
FIRST_ORDER = ("Output Filler Delay Gain qValue Frequency Type Edit1 Edit2 Edit3 Edit4 Edit5 Edit6 Edit7 Edit8 "
               "Edit9 Edit10 Sum1 Sum2 Sum3 Sum4 Sum5 Sum6 Sum7 Sum8 Sum9 Sum10 Plot Save Tracer Goto")
SECOND_ORDER = ("Sum6 Sum4 Output Gain Sum5 Sum2 Edit7 Edit8 Edit4 Edit3 Filler Type Sum3 Edit9 Edit6 Edit5 Sum9 "
                "Frequency Delay Sum1 qValue Sum7 Edit1 Sum8 Sum10 Edit10 Edit2 Plot")
EQ_PAGES = [
    ("inputEQ1", ("horizontalLayoutWidget_17", "horizontalLayoutWidget_18"), "fillerWidget", 0.01, False, True,
     FIRST_ORDER, False),
    ("inputEQ2", ("horizontalLayoutWidget_29", "horizontalLayoutWidget_28"), "fillerWidget_3", 0.1, False, False,
     SECOND_ORDER + " Goto Tracer Save", True),
    ("outputEQ1", ("horizontalLayoutWidget_31", "horizontalLayoutWidget_30"), "fillerWidget_4", 0.1, True, True,
     SECOND_ORDER + " Save Tracer Goto", False),
    ("outputEQ2", ("horizontalLayoutWidget_32", "horizontalLayoutWidget_33"), "fillerWidget_5", 0.1, True, False,
     SECOND_ORDER + " Save Tracer Goto", False),
]
EQ_COMBO = dict(editable=flag(False), sizeAdjustPolicy=enum("QComboBox::AdjustToContentsOnFirstShow"),
                contextMenuPolicy=enum("Qt::ActionsContextMenu"), styleSheet=ss(COMBO))


def eq_spin(cls, name, geo, lo, hi, value, px, nearest=True, **kw):
    return spin(cls, name, geo, lo, hi, value, nearest=nearest, style=orange(px), font=SONGTI,
                alignment=enum("Qt::AlignCenter"), **kw)


def eq_panel(p, name, geo, image, children):
    return W("QWidget", p + name, geo, children, styleSheet=ss(border(p + name, image)))


def eq_page(p, hosts, filler, gain_step, delay_nearest, digits_only, order, frame2_first):
    sl = lambda name, lo, hi, step, value, geo=(6, 102, 210, 22): slider(p + name, geo, lo, hi, step, 0, value,
                                                                        style=SLIDER_H)
    freq_hint = dict(inputMethodHints=enum("Qt::ImhDigitsOnly")) if digits_only else {}
    frames = [meter_slot(p + "LevelFrame%d" % i, (53 if i == 1 else 90, 68, 15, 221), hosts[i - 1],
                         (0, 0, 21, 221), p + "LevelLayout%d" % i) for i in (1, 2)]
    if frame2_first:
        frames.reverse()
    make = {
        # The right column ends at the page's visible right edge, 1022 (the tab widget sits
        # 2 px into the window); below the output panel its pictures stretch to its width.
        "Output": lambda: W("QWidget", p + "OutputWidget", (869, 0, 153, 381), frames,
                            styleSheet=ss(border(p + "OutputWidget", "eqOutputBackground.png"))),
        "Filler": lambda: W("QWidget", filler, (880, 386, 142, 89),
                            styleSheet=ss(border(filler, "fillerBackground.png"))),
        "Delay": lambda: eq_panel(p, "DelayWidget", (880, 475, 142, 164), "delay.png", [
            # Inside the panel, so the handle is whole at the far end of its travel.
            sl("DelaySlider", 0, 2000000, 100, 0, (4, 105, 134, 22)),
            eq_spin("QDoubleSpinBox", p + "DelaySpinBox", (20, 25, 108, 72), 0, 2000, 0, 18, nearest=delay_nearest,
                    decimals=3, step=0.01),
            combo(p + "DelayTypeComboBox", (40, 130, 81, 21), DELAY_UNITS, **EQ_COMBO)]),
        "Gain": lambda: eq_panel(p, "GainWidget", (660, 475, 219, 164), "gain.png", [
            sl("GainSlider", -1200, 1200, 100, 0),
            eq_spin("QDoubleSpinBox", p + "GainSpinBox", (18, 25, 184, 72), -12, 12, 0, 24, decimals=2,
                    step=gain_step, suffix=" dB")]),
        "qValue": lambda: eq_panel(p, "qValueWidget", (440, 475, 219, 164), "bandwidth.png", [
            sl("qValueSlider", 2000, 250000, 1000, 7000),
            eq_spin("QDoubleSpinBox", p + "qValueSpinBox", (18, 25, 184, 72), 0.2, 25, 0.7, 24, decimals=2,
                    step=0.1, suffix=" Q"),
            button(p + "QAndBWButton", (60, 130, 120, 25), "QButtonOn.png", "QButtonOff.png", (125, 27), True,
                   styleSheet=ss("background:transparent;"))]),
        "Frequency": lambda: eq_panel(p, "FrequencyWidget", (220, 475, 219, 164), "frequency.png", [
            sl("FrequencySlider", 130103, 430103, 10000, 130103),
            eq_spin("QSpinBox", p + "FrequencySpinBox", (18, 25, 184, 72), 20, 20000, 20, 24, step=1, suffix=" Hz",
                    **freq_hint)]),
        "Type": lambda: eq_panel(p, "TypeWidget", (0, 475, 219, 164), "type.png", [
            combo(p + "TypeComboBox", (50, 120, 118, 26), EQ_TYPES, **EQ_COMBO),
            label(p + "TypeLabel", (44, 40, 131, 51), styleSheet=ss("background:url(:/images/typeBackground.png);"))]),
        "Plot": lambda: W("QWidget", p + "PlotWidgetContainer", (20, 0, 849, 380),
                          [W("QCustomPlot", p + "PlotWidget", (0, 0, 849, 380))]),
        "Save": lambda: button(p + "SaveEQPNGButton", (0, 30, 25, 20), "saveEQWindowButtonOff.png", None, (35, 25),
                               True, styleSheet=ss("background-color:rgb(0, 255, 56)")),
        "Tracer": lambda: button(p + "TracerTextButton", (0, 60, 20, 20), "tracerButtonOff.png", "tracerButtonOn.png",
                                 (35, 25), True, styleSheet=ss("background-color:rgb(0, 255, 56)")),
        "Goto": lambda: button(p + "GotoEQWindowButton", (0, 0, 25, 25), "eqRizeButtonOff.png", None, (35, 25), False,
                               styleSheet=ss("background-color:rgb(0, 255, 56)")),
    }
    for n in range(1, 11):
        x = 88 * (n - 1)
        make["Edit%d" % n] = (lambda n=n, x=x: button(
            p + "Edit%dButton" % n, (x, 432, 87, 43), "editButtonOff.png", "editButtonOn.png", (87, 43), True,
            n == 1, autoExclusive=flag(True)))
        make["Sum%d" % n] = (lambda n=n, x=x: button(
            p + "EnableSumButton%d" % n, (x, 387, 87, 45), "enableSumButton%dOff.png" % n,
            "enableSumButton%dOn.png" % n, (87, 45), True))
    return page(p + "Tab", [make[key]() for key in order.split()], style="*{background:black;}",
                tab_icon=tab_pictures(p + "Off.png", p + "On.png", p))


def eq_pages():
    return [eq_page(*row) for row in EQ_PAGES]


# Crossover page --------------------------------------------------------------------------------

XOVER_SPIN = dict(font=font("Songti SC", weight=50, italic=False, bold=False, kerning=True), style=orange(24),
                  alignment=enum("Qt::AlignCenter"), nearest=True, displayIntegerBase=num(10))
XOVER_COMBO = dict(editable=flag(False), sizeAdjustPolicy=enum("QComboBox::AdjustToContentsOnFirstShow"),
                   mouseTracking=flag(False), contextMenuPolicy=enum("Qt::ActionsContextMenu"),
                   acceptDrops=flag(False), autoFillBackground=flag(False), styleSheet=ss(COMBO))


def filter_panel(n):
    o = "Output%d" % n
    children = [
        spin("QSpinBox", "highPass%sSpinBox" % o, (14, 105, 165, 72), 19, 20000, 19, suffix=" Hz", special="OFF",
             **XOVER_SPIN),
        spin("SpecialMaxValueSpinbox", "lowPass%sSpinBox" % o, (188, 105, 165, 72), 20, 20001, 20001, suffix="",
             **XOVER_SPIN),
        # Inside the panel, so the handle is whole at either end of its travel.
        slider("highPass%sFrequencySlider" % o, (4, 183, 178, 22), 127875, 430105, 10000, 0, 127875,
               position=127875, style=SLIDER_H),
        slider("lowPass%sFrequencySlider" % o, (184, 183, 178, 22), 130103, 430105, 1, 0, 430105, position=430105,
               style=SLIDER_H),
        combo("highPass%sTypeComboBox" % o, (40 if n == 1 else 30, 70, 118, 25), XOVER_TYPES, **XOVER_COMBO),
        combo("lowPass%sTypeComboBox" % o, (210, 70, 118, 25), XOVER_TYPES, **XOVER_COMBO),
    ]
    name = "output%dFilterWidget" % n
    return W("QWidget", name, (0 if n == 1 else 369, 387, 366, 253), children,
             styleSheet=ss(border(name, "output%dFilter.png" % n)))


def xover_strip(n):
    w = "xoverOutput%dWidget" % n
    # The meters' hosts fill their frames on both outputs.
    level = meter_slot("xoverOutput%dLevelFrame" % n, (50 if n == 1 else 47, 70, 15, 221),
                       "horizontalLayoutWidget_%d" % (19 if n == 1 else 20), (0, 0, 21, 221),
                       "xoverOutput%dLevelLayout" % n)
    limiter = meter_slot("xoverOutput%dLimiterFrame" % n, (85, 70, 15, 221),
                         "horizontalLayoutWidget_%d" % (21 if n == 1 else 22), (0, 0, 21, 221),
                         "xoverOutput%dLimiterLayout" % n)
    # The second strip ends at the page's visible right edge, 1022.
    return W("QWidget", w, (740 if n == 1 else 880, 0, 145 if n == 1 else 142, 395),
             [level, limiter] if n == 1 else [limiter, level],
             styleSheet=ss(border(w, "xoveroutput%d.png" % n)))


def xover_page():
    children = [filter_panel(1), filter_panel(2), W("QCustomPlot", "xoverPlotWidget", (0, 0, 741, 381)),
                xover_strip(1), xover_strip(2),
                styled_frame("xoverFill", (739, 387, 282, 251), autoFillBackground=flag(False),
                             styleSheet=ss("#xoverFill {border-image:url(:/images/xoverFillBackground .png)}\n"))]
    zorder = ["xoverFill", "output1FilterWidget", "output2FilterWidget", "xoverPlotWidget", "xoverOutput1Widget",
              "xoverOutput2Widget"]
    return page("xoverTab", children, style="*{background:black;}",
                tab_icon=tab_pictures("xoverOff.png", "xoverOn.png", "xover"),
                zorder=zorder)


# Dynamics pages --------------------------------------------------------------------------------

# Compressor parameters: spin box class, picture, suffix, decimals, spin step, slider steps.
COMPRESSOR = {
    "Treshold": ("QDoubleSpinBox", "tresholdBackground.png", "dBu", 2, 0.01, (100, 1000)),
    "Attack": ("QSpinBox", "attackBackground.png", "ms", None, 1, (10000, 100000)),
    "Hold": ("QSpinBox", "holdBackground.png", "ms", None, 1, (10000, 100000)),
    "Release": ("QSpinBox", "releaseBackground.png", "ms", None, 1, (10000, 100000)),
    "Gain": ("QDoubleSpinBox", "gainBackground.png", "dB", 2, 0.01, (100, 1000)),
    "Ratio": ("SpecialMaxValueDoubleSpinbox", "ratioBackground.png", ":1", 1, 0.1, (1, 10)),
}
STEP_EXCEPTIONS = {"input1TresholdSlider": (1, 10), "output1GainSlider": (100, 100)}
GRID = {"Treshold": (0, 0), "Attack": (1, 0), "Hold": (2, 0), "Release": (0, 1), "Ratio": (1, 1), "Gain": (2, 1)}


def compressor_ranges(ch, param):
    """(spin minimum, spin maximum, slider minimum, slider maximum)."""
    if param == "Treshold":
        return (-24.0, 24.0, -2400, 2400) if ch.startswith("input") else (12.0, 42.0, 1200, 4200)
    if param == "Gain":
        return (-12.0, 12.0, -1200, 1200)
    if param == "Ratio":
        return (1.2, 25.0, 12, 250)
    return (1, 10000, 0, 400000)


def compressor_initial(ch, param):
    """(spin value, slider position)."""
    out = ch.startswith("output")
    table = {
        "Treshold": (42.0, 2400) if out else (24.0, 2400),
        "Attack": (20, 169900) if out else (50, 169000 if ch == "input1" else 169900),
        "Hold": (10, 10000) if out else (100, 200000),
        "Release": (50, 50) if out else (500, 0),
        "Gain": (0.0, 0),
        "Ratio": (20.0, 50) if out else (5.0, 12),
    }
    return table[param]


def compressor_panel(ch, param, page_x):
    cls, image, suffix, decimals, step, steps = COMPRESSOR[param]
    lo, hi, slo, shi = compressor_ranges(ch, param)
    value, position = compressor_initial(ch, param)
    single, page_step = STEP_EXCEPTIONS.get(ch + param + "Slider", steps)
    col, row = GRID[param]
    y = (0 if ch.endswith("1") else 320) + 160 * row
    family = ".AppleSystemUIFont" if ch + param == "input1Hold" else "Songti SC"
    widget = ch + param + "Widget"
    children = [
        # Inside the panel, so the handle is whole at either end of its travel.
        slider(ch + param + "Slider", (6, 117, 158, 21), slo, shi, single, page_step, position, position=position,
               style=SLIDER_H),
        spin(cls, ch + param + "SpinBox", (10, 40, 150, 60), lo, hi, value, step=step, decimals=decimals,
             suffix=suffix, style=orange(25), font=font(family, weight=50, italic=False, bold=False),
             focusPolicy=enum("Qt::WheelFocus"), autoFillBackground=flag(False), alignment=enum("Qt::AlignCenter")),
    ]
    return W("QWidget", widget, (page_x + 170 * col, y, 170, 160), children,
             styleSheet=ss(border(widget, image, tail="")))


def rms_limiter_panel(n):
    w = "RMSLimiter%dWidget" % n
    host_geo = (-3, 0, 20, 241) if n == 1 else (-4, 0, 21, 231)
    children = [
        slider("RMSLimiter%ddBuSlider" % n, (15, 22, 34, 237), -2400, 2400, 100, 1000, 2400, vertical=True,
               position=2400, ticks="TicksRight", style=SLIDER_V, invertedAppearance=flag(False),
               cursor="<cursorShape>ArrowCursor</cursorShape>", focusPolicy=enum("Qt::TabFocus"),
               autoFillBackground=flag(False)),
        spin("QDoubleSpinBox", "RMSLimiter%ddBuSpinBox" % n, (3, 285, 55, 30), -24.0, 24.0, 24.0, step=1.0,
             decimals=2, focusPolicy=enum("Qt::WheelFocus")),
        spin("QSpinBox", "RMSLimiter%dReleaseSpinBox" % n, (118, 287, 47, 25 if n == 1 else 30), 10, 100, 50,
             suffix="", focusPolicy=enum("Qt::WheelFocus")),
        meter_slot("RMSLimiter%dLevelFrame" % n, (100, 50, 16, 262), "horizontalLayoutWidget_%d" % (22 + n), host_geo,
                   "RMSLimiter%dLevelLayout" % n, constraint=None),
        label("label_%d" % (14 + n), (0, 5, 175, 15), "LIMITER %d" % n, styleSheet=ss(CAPTION),
              alignment=enum("Qt::AlignCenter")),
    ]
    return W("QWidget", w, (DYNAMICS_SIDE_X, 0 if n == 1 else 320, 170, 325), children,
             styleSheet=ss(border(w, "developmentModeLimiter1Background.png")))


def linked_combo(name):
    return combo(name, UNIT_CHOOSER, cursor="<cursorShape>ArrowCursor</cursorShape>",
                 tabletTracking=flag(False), focusPolicy=enum("Qt::TabFocus"),
                 contextMenuPolicy=enum("Qt::DefaultContextMenu"), autoFillBackground=flag(False),
                 styleSheet=ss(LINKED_COMBO), insertPolicy=enum("QComboBox::InsertAfterCurrent"), frame=flag(False))


def picture_label(name, geo, image, tail="\n"):
    return label(name, geo, styleSheet=ss(border(name, image, tail, blank=True)))


def panels(ch, params, x):
    return [compressor_panel(ch, p, x) for p in params.split()]


def rms_limiter_page():
    x = DYNAMICS_GRID_X
    children = (panels("input1", "Treshold", x) +
                [operating_mode_button("operatingModeButton3"), linked_combo("linkedDevicesComboBox3")] +
                panels("input1", "Attack Hold Release Gain Ratio", x) +
                [rms_limiter_panel(1), rms_limiter_panel(2)] +
                panels("input2", "Release Gain Hold Treshold Ratio Attack", x) +
                # The channel captions stand left of their rows of panels.
                [picture_label("limiter_description3", (-5, 400, 149, 147), "limiter_description.png"),
                 picture_label("Input1", (x - 60, 20, 45, 20), "Input1.png"),
                 picture_label("Input2", (x - 60, 340, 45, 20), "Input2.png", tail="")])
    return page("rmsLimiterTab", children)


def output_rms_limiter_page(limiter_panel):
    x = DYNAMICS_GRID_X
    children = ([linked_combo("linkedDevicesComboBox4"), operating_mode_button("operatingModeButton4"),
                 limiter_panel(2, "_2", copy=True), limiter_panel(1, "_2", copy=True)] +
                panels("output1", "Release Gain Hold Treshold Ratio Attack", x) +
                panels("output2", "Attack Gain Release Treshold Hold Ratio", x) +
                [picture_label("Output1", (x - 60, 20, 50, 20), "Output1.png"),
                 picture_label("Output2", (x - 60, 340, 50, 20), "Output2.png")])
    return page("outputRmsLimiter", children)
