"""Small builder for Qt Designer .ui files: widget trees, layouts and typed properties.

Properties are written in one fixed order (Designer's property-sheet order), whatever the
order in which a table passes them, so that uic sets them in that order.
"""
from xml.sax.saxutils import escape

RESOURCE = "../resources/resources.qrc"

# Designer's property order: QObject, QWidget, then the class's own properties.
ORDER = """windowModality enabled geometry sizePolicy minimumSize maximumSize font cursor
mouseTracking tabletTracking focusPolicy contextMenuPolicy acceptDrops windowTitle
autoFillBackground styleSheet inputMethodHints
frameShape frameShadow lineWidth
text textFormat pixmap icon iconSize checkable checked autoRepeat autoExclusive autoRepeatDelay flat
inputMask maxLength frame alignment
buttonSymbols specialValueText correctionMode keyboardTracking
prefix suffix decimals minimum maximum singleStep pageStep value sliderPosition tracking orientation
invertedAppearance tickPosition tickInterval displayIntegerBase
editable insertPolicy sizeAdjustPolicy
tabShape currentIndex
visible
documentMode title""".split()
RANK = {name: i for i, name in enumerate(ORDER)}


def s(text, tr=True):
    """A string value; style sheets and the like are not translated."""
    attr = "" if tr else ' notr="true"'
    if text == "":
        return "<string%s/>" % attr
    return "<string%s>%s</string>" % (attr, escape(text))


def ss(text):
    return s(text, tr=False)


def rect(x, y, w, h):
    return "<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>" % (x, y, w, h)


def size(w, h):
    return "<size><width>%d</width><height>%d</height></size>" % (w, h)


def num(n):
    return "<number>%d</number>" % n


def dbl(v):
    return "<double>%s</double>" % repr(float(v))


def flag(b):
    return "<bool>%s</bool>" % ("true" if b else "false")


def enum(e):
    return "<enum>%s</enum>" % e


def setv(e):
    return "<set>%s</set>" % e


def cursor(shape):
    return "<cursorShape>%s</cursorShape>" % shape


def policy(h, v):
    return ('<sizepolicy hsizetype="%s" vsizetype="%s"><horstretch>0</horstretch>'
            "<verstretch>0</verstretch></sizepolicy>" % (h, v))


def font(family=None, points=None, weight=None, italic=None, bold=None, kerning=None):
    parts = []
    if family is not None:
        parts.append("<family>%s</family>" % escape(family))
    if points is not None:
        parts.append("<pointsize>%d</pointsize>" % points)
    if weight is not None:
        parts.append("<weight>%d</weight>" % weight)
    if italic is not None:
        parts.append("<italic>%s</italic>" % ("true" if italic else "false"))
    if bold is not None:
        parts.append("<bold>%s</bold>" % ("true" if bold else "false"))
    if kerning is not None:
        parts.append("<kerning>%s</kerning>" % ("true" if kerning else "false"))
    return "<font>%s</font>" % "".join(parts)


def icon(off, on=None, disabled_off=None, disabled_on=None):
    body = "<normaloff>%s</normaloff>" % escape(off)
    if on:
        body += "<normalon>%s</normalon>" % escape(on)
    if disabled_off:
        body += "<disabledoff>%s</disabledoff>" % escape(disabled_off)
    if disabled_on:
        body += "<disabledon>%s</disabledon>" % escape(disabled_on)
    return '<iconset resource="%s">%s</iconset>' % (RESOURCE, body)


def pixmap(path):
    return '<pixmap resource="%s">%s</pixmap>' % (RESOURCE, escape(path))


class Node:
    def __init__(self, tag, cls, name, props=None, children=(), attrs=None, zorder=(), items=(),
                 addactions=(), layout=None, item_alignment=None):
        self.tag, self.cls, self.name = tag, cls, name
        self.props = dict(props or {})
        self.children = list(children)
        self.attrs = dict(attrs or {})
        self.zorder = list(zorder)
        self.items = list(items)  # combo box item texts
        self.addactions = list(addactions)
        self.layout = layout
        self.item_alignment = item_alignment  # alignment of this widget in its layout

    def write(self, out, indent):
        pad = " " * indent
        if self.tag == "layout":
            out.append('%s<layout class="%s" name="%s">' % (pad, self.cls, self.name))
        elif self.tag == "action":
            out.append('%s<action name="%s">' % (pad, self.name))
        else:
            out.append('%s<widget class="%s" name="%s">' % (pad, self.cls, self.name))
        for key in sorted(self.props, key=lambda k: RANK[k]):
            out.append('%s <property name="%s">%s</property>' % (pad, key, self.props[key]))
        for key, value in self.attrs.items():
            out.append('%s <attribute name="%s">%s</attribute>' % (pad, key, value))
        for text in self.items:
            out.append('%s <item><property name="text">%s</property></item>' % (pad, s(text)))
        if self.tag == "layout":
            for child in self.children:
                align = ' alignment="%s"' % child.item_alignment if child.item_alignment else ""
                out.append("%s <item%s>" % (pad, align))
                child.write(out, indent + 2)
                out.append("%s </item>" % pad)
        else:
            if self.layout is not None:
                self.layout.write(out, indent + 1)
            for child in self.children:
                child.write(out, indent + 1)
        for name in self.addactions:
            out.append('%s <addaction name="%s"/>' % (pad, name))
        for name in self.zorder:
            out.append("%s <zorder>%s</zorder>" % (pad, name))
        out.append("%s</%s>" % (pad, self.tag))


def W(cls, name, geo=None, children=(), **props):
    """A widget; geo is (x, y, w, h)."""
    extra = {k: props.pop(k) for k in ("attrs", "zorder", "items", "addactions", "layout", "item_alignment")
             if k in props}
    if geo is not None:
        props["geometry"] = rect(*geo)
    return Node("widget", cls, name, props, children, **extra)


def L(cls, name, children=(), spacing=None, margins=None, constraint=None):
    props = {}
    if spacing is not None:
        props["spacing"] = num(spacing)
    if constraint is not None:
        props["sizeConstraint"] = enum(constraint)
    node = Node("layout", cls, name, props, children)
    if margins is not None:
        node.margins = margins
    return node


def write_layout_margins(node):
    """Layout margins go after spacing and size constraint, as Designer writes them."""
    if node.tag == "layout" and hasattr(node, "margins"):
        for side in ("leftMargin", "topMargin", "rightMargin", "bottomMargin"):
            node.props[side] = num(node.margins)
    for child in node.children:
        write_layout_margins(child)
    if node.layout is not None:
        write_layout_margins(node.layout)


for _side in ("spacing", "sizeConstraint", "leftMargin", "topMargin", "rightMargin", "bottomMargin"):
    RANK[_side] = len(RANK)


def A(name, text, **props):
    props["text"] = s(text)
    return Node("action", None, name, props)


def ui_file(form, top, actions, customwidgets):
    write_layout_margins(top)
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', " <class>%s</class>" % form]
    body = []
    top.write(body, 1)
    closing = body.pop()
    out.extend(body)
    for action in actions:
        action.write(out, 2)
    out.append(closing)
    out.append(' <layoutdefault spacing="6" margin="11"/>')
    if customwidgets:
        out.append(" <customwidgets>")
        for cls, extends, header in customwidgets:
            out.append("  <customwidget>")
            out.append("   <class>%s</class>" % cls)
            out.append("   <extends>%s</extends>" % extends)
            out.append("   <header>%s</header>" % header)
            if extends == "QWidget":
                out.append("   <container>1</container>")
            out.append("  </customwidget>")
        out.append(" </customwidgets>")
    out.append(" <resources>")
    out.append('  <include location="%s"/>' % RESOURCE)
    out.append(" </resources>")
    out.append(" <connections/>")
    out.append("</ui>")
    return "\n".join(out) + "\n"
