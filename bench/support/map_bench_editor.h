// The editor as the map screen's benchmarks measure it: the fixture project on
// the headless platform, every square of the 1024 x 1024 map holding one of
// the fixture's drawn cells (and the height and move flag `square` gives it),
// the map area over the whole grid, and the map screen entered.
#pragma once
#include "document/documents.h"
#include "support/scenario.h"

namespace bf::bench {

inline Scenario& mapScreenEditor(MapSquare (*square)(int column, int row)) {
    static Scenario* s = [square] {
        auto* scenario = new Scenario{"project"};
        MapData& map = documents().mapData;
        for (int r = 0; r < kMapSize; ++r)
            for (int c = 0; c < kMapSize; ++c) map.squares[r][c] = square(c, r);
        map.areaX = map.areaY = 0;
        map.areaWidth = map.areaHeight = kMapSize;
        scenario->click(16, 48);   // to the map screen
        scenario->frames(2);
        return scenario;
    }();
    return *s;
}

}  // namespace bf::bench
