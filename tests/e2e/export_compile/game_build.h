/* The declarations a game build gives the demo town's exports: the integer
 * types, the records the exports fill, and the names the demo's events use
 * (option texts, flags, maps and doors). Written for the export test; the
 * record layouts follow the fields that demo/project/sxy/sxy_def.c defines. */
#ifndef BF_GAME_BUILD_H
#define BF_GAME_BUILD_H

#include <stddef.h>

typedef unsigned char u8;
typedef unsigned short u16;
typedef unsigned int u32;
typedef signed short s16;

/* The chars of one cell file, which the game build defines with its graphics. */
typedef struct {
    const u8 *pixels;
    u16 count;
} CharData;

typedef struct {
    u16 sizeX, sizeY;
    const u16 *outRangeCells;
    const u16 *squares;
    const CharData *fullChars;
    const CharData *partChars;
#ifdef BF_CONVERTER_TZ
    u16 outRangeWidth, outRangeHeight;   /* the older edition lists only the used cells */
#endif
} MapScreenData;

/* Option lists of sxy/, in their order. */
enum { MV_NONE, MV_RANDOM, MV_LEFT_RIGHT, MV_UP_DOWN, MV_TURN };
enum { DIR_UP, DIR_DOWN, DIR_LEFT, DIR_RIGHT };
enum { OBJCHR_GIRL, OBJCHR_MAYOR, OBJCHR_CAT };
enum { BG_ALL_SITE, BG_D_SITE, BG_U_SITE, BG_L_SITE, BG_R_SITE, BG_FLG_ON, BG_FLG_OFF, BG_ITEMPICK, BG_BASE };

/* Story flags, areas, maps and doors the town's events name. */
enum { FE_MET_MAYOR = 1 };
enum { ROOM, FIELD };
enum { ROOM_HOUSE_1, ROOM_HOUSE_2, ROOM_INN, ROOM_HALL, FIELD_ROUTE_1 };
enum { ROOM_HOUSE_1_DOOR_1, ROOM_HOUSE_2_DOOR_1, ROOM_INN_DOOR_1, ROOM_HALL_DOOR_1, FIELD_ROUTE_1_WEST };

/* OBJ and ALIAS: ObjID, Move, Dir, position, Height, Image, Walk X/Y, Flag,
 * Parameter, Script, Talk (ALIAS leaves Talk out: its field is DUMMY). */
typedef struct {
    u16 id;
    u8 move, dir;
    s16 x, y;
    u8 height, look, rangeX, rangeY;
    u16 flag;
    s16 param;
    const u8 *script;
    u8 talk;
} evObjData;

typedef struct {
    s16 x, y;
    u8 height;
    u16 door, map, field;
} SXY_CONNECT;

/* POS: position, Height, Flag, Parameter, Script. */
typedef struct {
    s16 x, y;
    u8 height;
    u16 flag;
    s16 param;
    const u8 *script;
} SXY_POS;

/* BG: position, Height, Kind, Script (a number for an item to pick up). */
typedef struct {
    s16 x, y;
    u8 height, kind;
    const u8 *script;
} SXY_BG;

typedef struct {
    u16 objMax, exitMax, posMax, bgMax;
    const evObjData *obj;
    const SXY_CONNECT *exit;
    const SXY_POS *pos;
    const SXY_BG *bg;
} SXY_DATA;

#endif
