// Each screen's toolbar table holds a tool's row at the slot the row names:
// the engine draws and routes a tool by its row's slot, the screens find it by
// the table's, and the two must agree.
#include <gtest/gtest.h>

#include "screens/cell/cell_tools.h"
#include "screens/map/tools/map_tools.h"

namespace bf {
namespace {

TEST(ToolbarTables, EveryToolSitsAtTheSlotItsRowNames) {
    for (const ToolbarTable* table : {&cellToolbar(), &mapToolbar()}) {
        int tools = 0;
        for (int slot = 0; slot < kToolbarSlots; ++slot) {
            const ScreenTool* tool = (*table)[static_cast<std::size_t>(slot)].tool;
            if (!tool) continue;
            ++tools;
            EXPECT_EQ(tool->slot, slot);
            EXPECT_EQ(tool->screen, table == &mapToolbar() ? &mapToolScreen() : &cellToolScreen()) << slot;
        }
        EXPECT_GT(tools, 0);
    }
}

}  // namespace
}  // namespace bf
