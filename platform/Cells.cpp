#include "platform/Cells.h"
namespace vtl { std::string RowBytes(const CellGrid& g, int row) { std::string s; for (int c = 1; c <= ScreenColumns; ++c) s += static_cast<char>(CellAt(g, row, c).ch); return s; } }
