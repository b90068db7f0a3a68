#pragma once

#include "platform/RuntimeError.h"

#include <string>
#include <vector>

// One parameter cell: the processor's parameter number of its column and the
// parameter's value. A cell holds any byte: values read from the processor or
// from a settings file are kept as they come, even above the column's maximum.
struct ParamItem {
    unsigned char ParamNo = 0;
    unsigned char Value = 0;
};

// A preset table of fixed bounds, indexed (row, column) from 0.
class ParamTable {
public:
    ParamTable(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows * columns) {}

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    ParamItem& operator()(int row, int column) { return cells_[Index(row, column)]; }
    const ParamItem& operator()(int row, int column) const { return cells_[Index(row, column)]; }

private:
    std::size_t Index(int row, int column) const
    {
        if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
            throw RuntimeError(RuntimeError::SubscriptOutOfRange,
                               "cell (" + std::to_string(row) + ", " + std::to_string(column) + ") is outside the table");
        return static_cast<std::size_t>(row * columns_ + column);
    }

    int rows_;
    int columns_;
    std::vector<ParamItem> cells_;
};
