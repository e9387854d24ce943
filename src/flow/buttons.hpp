// Registration of the navigation buttons, one function per kind or family
// (each in the file of the same name). Every one is a wiggle button whose
// action is one room operation.
#pragma once

namespace ts {

class KindRegistry;

void register_section_buttons(KindRegistry& kinds);  // rm_menu: numbers, caps, small, words
void register_page_tabs(KindRegistry& kinds);        // the eleven tabs of the menu pages
void register_item_buttons(KindRegistry& kinds);     // the 175 item buttons, four families
void register_home_button(KindRegistry& kinds);      // obj_menu_btn
void register_word_step_buttons(KindRegistry& kinds);  // previous / next word
void register_close_button(KindRegistry& kinds);     // obj_close_btn
void register_next_button(KindRegistry& kinds);      // obj_button
void register_refresh_button(KindRegistry& kinds);   // obj_refresh_btn

}  // namespace ts
