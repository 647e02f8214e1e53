/* What the exports of the demo town must say, whichever form they take: the
 * map area of demo/town_map.txt and the events of demo/events.txt. Each check
 * that fails is printed; the program's status is the number of failures. */
#ifndef BF_TOWN_CHECKS_H
#define BF_TOWN_CHECKS_H
#include <stdio.h>

#define COUNT(a) (sizeof(a) / sizeof((a)[0]))

static int failures;
static void check(int ok, const char *what) {
    if (!ok) {
        printf("failed: %s\n", what);
        ++failures;
    }
}
#define CHECK(x) check((x) != 0, #x)

static int checkTown(void) {
    CHECK(MapSizeX_town == 48 && MapSizeY_town == 32);
    CHECK(COUNT(town_MapData) == 48 * 32);
    CHECK(town_map_data.squares == town_MapData && town_map_data.outRangeCells == town_OutRangeCell);
    CHECK(town_map_data.fullChars == &field_char_data && town_map_data.partChars == &town_char_data);
    CHECK(COUNT(field_CellChrData) == 8 * field_Max && COUNT(town_CellChrData) == 8 * town_Max);

    CHECK(COUNT(OBJ_town) == OBJNUM_TOWN && COUNT(EXIT_town) == EXITNUM_TOWN);
    CHECK(COUNT(POS_town) == POSNUM_TOWN && COUNT(BG_town) == BGNUM_TOWN);
    CHECK(town_sxy_data.obj == OBJ_town && town_sxy_data.bg == BG_town && town_sxy_data.objMax == OBJNUM_TOWN);
    /* Object numbers count from 1, exits from 0, in the file's order. */
    CHECK(GIRL == 1 && GIRL_HOME == OBJNUM_TOWN && TOWN_RED_HOUSE == 0 && TOWN_EAST_ROAD == EXITNUM_TOWN - 1);
    CHECK(OBJ_town[0].id == GIRL && OBJ_town[0].move == MV_RANDOM && OBJ_town[0].look == OBJCHR_GIRL);
    CHECK(OBJ_town[0].x == 19 && OBJ_town[0].y == 17 && OBJ_town[0].script == script_girl);
    CHECK(OBJ_town[1].script == script_mayor);   /* Script_Mayor, lower-cased */
    CHECK(OBJ_town[2].script == NULL);           /* no script */
    CHECK(OBJ_town[4].talk == 0);                /* the alias's DUMMY field is left out */
    CHECK(EXIT_town[4].door == FIELD_ROUTE_1_WEST && EXIT_town[4].height == 0x2 && EXIT_town[4].x == 47);
    CHECK(POS_town[1].script == script_bridge && POS_town[1].flag == FE_MET_MAYOR);
    CHECK(BG_town[4].kind == BG_ITEMPICK && BG_town[4].script == (const u8 *)25);
    CHECK(BG_town[2].script == sign_gardens);
    return failures;
}

#endif
