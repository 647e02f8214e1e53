/* The demo town's exports in the older edition's form (ZEMB_TZ). */
#define BF_CONVERTER_TZ
#include "game_build.h"
#include "town_scripts.h"

#include "field_cell.dat"
#include "town_cell.dat"
#include "town_map.dat"
#include "town.sym"
#include "town.sxy"

#include "town_checks.h"

int main(void) {
    /* The woods fill the whole out-of-range block: all sixteen cells are listed. */
    CHECK(COUNT(town_OutRangeCell) == 16);
    CHECK(town_map_data.outRangeWidth == 4 && town_map_data.outRangeHeight == 4);
    CHECK(COUNT(field_TZ_CellAtbData) == field_Max);
    CHECK(sizeof(field_TZ_CellAtbData[0]) == 4);
    return checkTown();
}
