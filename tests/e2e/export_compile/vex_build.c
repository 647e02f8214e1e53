/* The demo town's exports in the newer edition's form (ZEMB_VEX), compiled and
 * linked as the game build would. */
#include "game_build.h"
#include "town_scripts.h"

#include "field_cell.c"
#include "town_cell.c"
#include "town_map.c"
#include "town.sym"
#include "town.sxy"

#include "town_checks.h"

int main(void) {
    CHECK(COUNT(town_OutRangeCell) == 4);
    CHECK(COUNT(field_CellAtbData) == field_Max);
    return checkTown();
}
