// Registration of the navigation buttons, one function per kind or family
// (each in the file of the same name). Every one is a wiggle button whose
// action is one room operation.
#pragma once

namespace ts {

class KindRegistry;
struct Content;

// From the content manifest.
void register_section_buttons(KindRegistry& kinds, const Content& content);  // rm_menu: one a section
void register_page_tabs(KindRegistry& kinds, const Content& content);        // one a menu page
void register_item_buttons(KindRegistry& kinds, const Content& content);     // one an item
void register_home_button(KindRegistry& kinds);      // obj_menu_btn
void register_word_step_buttons(KindRegistry& kinds);  // previous / next word
void register_close_button(KindRegistry& kinds);     // obj_close_btn
void register_next_button(KindRegistry& kinds);      // obj_button
void register_refresh_button(KindRegistry& kinds);   // obj_refresh_btn

}  // namespace ts
