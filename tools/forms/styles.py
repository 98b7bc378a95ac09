"""Style sheets and widget helpers shared by the pages of the mixer window form."""
from uixml import W, L, s, ss, size, num, dbl, flag, enum, setv, font, icon, policy

SLIDER_V = ("QSlider::groove:vertical {\n    border: 0px solid;\n}\n\n"
            "QSlider::handle:vertical {\n    image: url(:/images/sliderHandle.png);\n    height: 56px;\n}")
SLIDER_H = ("*{background:rgba(255, 255, 255, 0);}\n \nQSlider::groove:horizontal {\n    border: 0px solid;\n}"
            "\n\n\nQSlider::handle:horizontal {\n    image: url(:/images/sliderHandleHorizontal.png);\n"
            "     width: 55px;\n}\n ")
WHITE = "background:rgb(255, 255, 255);"
CAPTION = "background:rgba(154, 161, 164, 0)"
BAR = "background:rgb(162, 167, 170)"
COMBO = "background-color: rgb(255, 255, 255);\nselection-background-color: rgb(34, 84, 207);\n"
LINKED_COMBO = "background-color: rgb(255, 255, 255);\nselection-background-color: rgb(34, 0, 255);"
TRANSPARENT = "background:transparent;\n"


def orange(px):
    return "background:rgb(0, 0, 0);\ncolor: rgb(224, 168, 64);\nfont: %dpx;" % px


def border(name, image, tail="\n", blank=False):
    """A style sheet that puts an image under the widget named in its selector."""
    if blank:
        return "#%s {border-image: url(:/images/%s); }%s" % (name, image, tail)
    return "#%s {border-image:url(:/images/%s);}%s" % (name, image, tail)


def button(name, geo, off=None, on=None, icon_size=None, checkable=None, checked=None, **props):
    if off:
        props["icon"] = icon(":/images/" + off, ":/images/" + on if on else None)
    if icon_size:
        props["iconSize"] = size(*icon_size)
    if checkable is not None:
        props["checkable"] = flag(checkable)
    if checked:
        props["checked"] = flag(True)
    props["text"] = s("")
    return W("QPushButton", name, geo, **props)


def label(name, geo, text="", **props):
    props["text"] = s(text)
    return W("QLabel", name, geo, **props)


def styled_frame(name, geo, children=(), **props):
    props.setdefault("frameShape", enum("QFrame::StyledPanel"))
    props.setdefault("frameShadow", enum("QFrame::Raised"))
    return W("QFrame", name, geo, children, **props)


def meter_slot(frame, frame_geo, host, host_geo, layout, spacing=6, constraint="QLayout::SetMaximumSize",
               **frame_props):
    """A meter place: a frame holding a container widget with an empty horizontal layout."""
    lay = L("QHBoxLayout", layout, spacing=spacing, margins=0, constraint=constraint)
    return styled_frame(frame, frame_geo, [W("QWidget", host, host_geo, layout=lay)], **frame_props)


def slider(name, geo, lo, hi, step, page, value, vertical=False, position=None, ticks=None, interval=None,
           style=None, **props):
    props.update(minimum=num(lo), maximum=num(hi), singleStep=num(step), pageStep=num(page), value=num(value),
                 tracking=flag(True),
                 orientation=enum("Qt::Vertical" if vertical else "Qt::Horizontal"))
    if position is not None:
        props["sliderPosition"] = num(position)
    if ticks:
        props["tickPosition"] = enum("QSlider::" + ticks)
    if interval:
        props["tickInterval"] = num(interval)
    if style is not None:
        props["styleSheet"] = ss(style)
    return W("QSlider", name, geo, **props)


def spin(cls, name, geo, lo, hi, value, step=None, decimals=None, suffix=None, special=None, nearest=False,
         style=WHITE, buttons=False, tracking=False, **props):
    double = "Double" in cls
    conv = dbl if double else num
    if decimals is not None:
        props["decimals"] = num(decimals)
    props.update(minimum=conv(lo), maximum=conv(hi), value=conv(value))
    if step is not None:
        props["singleStep"] = conv(step)
    if suffix is not None:
        props["suffix"] = s(suffix)
    if special is not None:
        props["specialValueText"] = s(special)
    if nearest:
        props["correctionMode"] = enum("QAbstractSpinBox::CorrectToNearestValue")
    if not buttons:
        props["buttonSymbols"] = enum("QAbstractSpinBox::NoButtons")
    props["keyboardTracking"] = flag(tracking)
    if style is not None:
        props["styleSheet"] = ss(style)
    return W(cls, name, geo, **props)


def line_edit(name, geo, style="background:rgb(255, 255, 255);\n", **props):
    props.update(maxLength=num(15), styleSheet=ss(style))
    return W("QLineEdit", name, geo, **props)


def combo(name, geo, items=(), **props):
    return W("QComboBox", name, geo, items=items, **props)


# The unit chooser beside each copy of the operating-mode switch, in the same place on every
# page and wide enough for a unit's 15-character name with its MAC address.
UNIT_CHOOSER = (8, 105, 280, 25)
# Where the dynamics pages' panels begin, clear of the unit chooser: the compressor grid and,
# to its right, the limiter panels.
DYNAMICS_GRID_X = 300
DYNAMICS_SIDE_X = 820


def operating_mode_button(name):
    return button(name, (10, 50, 130, 37), "stereoOff.png", "stereoOn.png", (130, 37), True, True,
                  styleSheet=ss(TRANSPARENT))


def tab_pictures(off, on, base):
    """A tab's pictures: off and on, then the disabled ones named after base."""
    return (off, on, base + "DisabledOff.png", base + "DisabledOn.png")


def page(name, children, style=None, tab_icon=None, zorder=()):
    props = {}
    if style is not None:
        props["styleSheet"] = ss(style)
    attrs = {}
    if tab_icon:
        # Disabled tabs get pictures of their own: Qt's generated ones come out lighter.
        attrs["icon"] = icon(*(":/images/%s" % picture for picture in tab_icon))
    attrs["title"] = s("")
    return W("QWidget", name, None, children, attrs=attrs, zorder=zorder, **props)


SONGTI = font("Songti SC", weight=50, italic=False, bold=False)
