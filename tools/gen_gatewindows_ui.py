#!/usr/bin/env python3
"""Writes forms/gatewindows.ui, the designer form of the noise-gate page.

Four panels (inputs A to D) built by one pattern; only their object names and
a few settings differ, listed in PANELS.  The .ui file is what the build
compiles; run this script after changing the tables and commit both:

    python3 tools/gen_gatewindows_ui.py            # writes forms/gatewindows.ui
    python3 tools/gen_gatewindows_ui.py -o FILE    # writes elsewhere
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_mainwindow_ui import (  # noqa: E402
    CENTRED, MAXQ, QRC, SHEET, Layout, P, Widget, _sub, align, enum, margins, num, policy, rect,
    run_generator, size, string)

# The page's sheet reaches the twelve sliders.  The last comment keeps two
# rules that are switched off.
PAGE_SHEET = """/*横向滑槽*/
QSlider::groove:horizontal{
border: 0px solid rgb(128, 128, 128);
border-radius: 5px;
}
/*滑块左侧已走过的部分*/
QSlider::sub-page:horizontal{
background: rgb(71, 136, 246);
border-radius: 10px;
margin-top: 10px;
margin-bottom: 10px;
margin-left: 10px;
}
/*滑块右侧未走过的部分*/
QSlider::add-page:horizontal{
background: rgb(128, 128, 128);
border: 0px solid #777;
border-radius: 5px;
margin-top: 10px;
margin-bottom: 10px;
margin-right: 10px;
}
/*滑块手柄*/
QSlider::handle:horizontal{
image: url(:/new/prefix1/image/slider.png);
width: 20px;
margin: 0px -2px 0px -2px;
}
/*停用：
QWidget{background-color: rgb(2, 2, 2);}
QSlider::groove:horizontal{background: rgb(52, 53, 255); border-radius: 25px;}
*/"""

VIEW_BOX_SHEET = "border:1px solid black;\nbackground-color: rgb(0, 0, 0);"

# Per panel: letter, then the object names in the order of the pattern.
PANELS = [
    dict(letter="A", panel=("widget_3", "verticalLayout_2"), title=("widget", "horizontalLayout"),
         view=("widget_13", "verticalLayout_9"), rows=("widget_2", "verticalLayout"),
         threshold=("widget_threshold", "horizontalLayout_2", ""), attack=("widget_attck", "horizontalLayout_4", ""),
         release=("widget_Release", "horizontalLayout_5", ""), page_step=4),
    dict(letter="B", panel=("widget_4", "verticalLayout_3"), title=("widget_5", "horizontalLayout_6"),
         view=("widget_14", "verticalLayout_10"), rows=("widget_6", "verticalLayout_4"),
         threshold=("widget_thresholdB", "horizontalLayout_7", "B"), attack=("widget_attckB", "horizontalLayout_9", "B"),
         release=("widget_ReleaseB", "horizontalLayout_10", "B"), page_step=None),
    dict(letter="C", panel=("widget_7", "verticalLayout_5"), title=("widget_8", "horizontalLayout_11"),
         view=("widget_15", "verticalLayout_11"), rows=("widget_9", "verticalLayout_6"),
         threshold=("widget_thresholdC", "horizontalLayout_12", "C"), attack=("widget_attck_2", "horizontalLayout_14", "C"),
         release=("widget_ReleaseC", "horizontalLayout_15", "C"), page_step=None),
    dict(letter="D", panel=("widget_10", "verticalLayout_7"), title=("widget_11", "horizontalLayout_16"),
         view=("widget_16", "verticalLayout_12"), rows=("widget_12", "verticalLayout_8"),
         threshold=("widget_thresholdD", "horizontalLayout_17", "D"), attack=("widget_attckD", "horizontalLayout_19", "D"),
         release=("widget_ReleaseD", "horizontalLayout_20", "D"), page_step=None),
]

# Row kind: label/slider/line edit stem, slider maximum, label text.
ROWS = [("threshold", "threshold", 70, "压缩阈值"),
        ("attack", "attck", 255, "启动时间"),
        ("release", "Release", 255, "释放时间")]


def empty_font():
    return P("font", lambda e: _sub(e, "font"))


def title_font():
    def fill(e):
        f = _sub(e, "font")
        _sub(f, "pointsize", 12)
        _sub(f, "weight", 50)
        _sub(f, "bold", "false")
    return P("font", fill)


def row(p, kind):
    widget, layout, suffix = p[kind]
    _, stem, maximum, text = next(r for r in ROWS if r[0] == kind)
    slider_props = [policy("Expanding", "Fixed"), size("maximumSize", MAXQ, 15), num("maximum", maximum)]
    if kind == "threshold" and p["page_step"] is not None:
        slider_props.append(num("pageStep", p["page_step"]))
    slider_props.append(enum("orientation", "Qt::Horizontal"))
    label = Widget("QLabel", "label_%s%s" % (stem, suffix), [empty_font(), string("text", text)])
    slider = Widget("QSlider", "horizontalSlider_%s%s" % (stem, suffix), slider_props)
    edit = Widget("QLineEdit", "lineEdit_%s%s" % (stem, suffix),
                  [policy("Expanding", "Expanding"), size("maximumSize", MAXQ, 15), empty_font(), align(CENTRED)])
    return Widget("QWidget", widget, [], Layout(
        "QHBoxLayout", [num("spacing", 0)] + margins(0, 0, 0, 0), [label, slider, edit], "3,6,2", name=layout))


def panel(p):
    x = p["letter"]
    switch_props = [size("minimumSize", 50, 20), size("maximumSize", 50, 20), empty_font(), string("text", "开")]
    if x == "A":
        switch_props.insert(0, policy("Fixed", "Expanding"))
    title = Widget("QWidget", p["title"][0], [], Layout(
        "QHBoxLayout", [num("topMargin", 0), num("bottomMargin", 0)],
        [Widget("QLabel", "labe_ltitle" + x, [title_font(), string("text", "%s Nosie Gate： " % x)]),
         Widget("QToolButton", "toolButton_gateSwitch" + x, switch_props)],
        name=p["title"][1]))
    view_sheet = VIEW_BOX_SHEET + ("\n" if x in "AB" else "")
    gate_props = [size("minimumSize", 150, 100), size("maximumSize", 300, 150)]
    if x == "A":
        gate_props.append(SHEET(""))
    view = Widget("QWidget", p["view"][0], [SHEET(view_sheet)], Layout(
        "QVBoxLayout", [], [Widget("GATE_VIEW", "widget_gate" + x, gate_props)], name=p["view"][1]))
    rows = Widget("QWidget", p["rows"][0], [], Layout(
        "QVBoxLayout", [num("spacing", 0)] + margins(0, 0, 0, 0),
        [row(p, "threshold"), row(p, "attack"), row(p, "release")], name=p["rows"][1]))
    props = [SHEET("")] if x in "AD" else []
    return Widget("QWidget", p["panel"][0], props, Layout(
        "QVBoxLayout", [num("spacing", 0)] + margins(0, 0, 0, 0), [title, view, rows], "1,4,2",
        name=p["panel"][1]))


def build():
    ui = ET.Element("ui", version="4.0")
    _sub(ui, "class", "gateWindows")
    page = Widget("QWidget", "gateWindows", [
        rect("geometry", 0, 0, 1156, 495), string("windowTitle", "Form"), SHEET(PAGE_SHEET)],
        Layout("QHBoxLayout", margins(0, 0, 0, 0), [panel(p) for p in PANELS], name="horizontalLayout_21"))
    page.emit(ui)
    cw = _sub(ui, "customwidgets")
    c = _sub(cw, "customwidget")
    _sub(c, "class", "GATE_VIEW")
    _sub(c, "extends", "QWidget")
    _sub(c, "header", "gate_view.h")
    _sub(c, "container", 1)
    res = _sub(ui, "resources")
    _sub(res, "include", location=QRC)
    _sub(ui, "connections")
    ET.indent(ui, space=" ")
    return '<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(ui, encoding="unicode") + "\n"


def main():
    return run_generator(build, "gatewindows.ui", __doc__.splitlines()[0])


if __name__ == "__main__":
    sys.exit(main())
