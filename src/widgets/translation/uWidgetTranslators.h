#pragma once

// Enters the form-translation handlers of the widget kinds whose texts no single property
// reaches: combo-box items, tab titles, memo lines, list-view columns, grid headers, tree
// nodes, popup menus and menu or tool bars (action bars). The programs call it once at
// start, before the first window is translated; calling it again changes nothing.
//
// As in the language files' own rules, a handler serves a widget of exactly its kind:
// owner-drawn subclasses (the colour and border lists) keep the items they hold.
void RegisterWidgetTranslators();
