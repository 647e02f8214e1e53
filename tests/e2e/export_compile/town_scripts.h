/* Stand-ins for the scripts and char data that the game build would define
 * elsewhere, so that the exports link into a program. */
#ifndef BF_TOWN_SCRIPTS_H
#define BF_TOWN_SCRIPTS_H
#include "game_build.h"

const CharData field_char_data = {0, 0};
const CharData town_char_data = {0, 0};

const u8 script_girl[] = "girl";
const u8 script_mayor[] = "mayor";
const u8 script_cat[] = "cat";
const u8 script_girl_home[] = "girl at home";
const u8 script_welcome[] = "welcome";
const u8 script_bridge[] = "bridge";
const u8 sign_north[] = "north";
const u8 sign_bridge[] = "bridge";
const u8 sign_gardens[] = "gardens";
const u8 notice_board[] = "notice";
const u8 fountain_wish[] = "wish";

#endif
