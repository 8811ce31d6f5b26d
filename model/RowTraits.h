#pragma once

// Per row class: where its record number and mark flag live, and its class-name key.
// A markable row class specialises RowTraits beside its definition, e.g.
//   template <> struct RowTraits<TTable> {
//       static constexpr auto recordNumber = &TTable::RECORDNUM;
//       static constexpr auto marked = &TTable::CHECKED;
//       static constexpr const char* classKey = "TTable";
//   };
// Grids sorted by the generic sort also name their row-kind key:
//       static constexpr const char* rowKindKey = "TableSpace";
template <class Row> struct RowTraits {};

template <class Row>
concept NumberedRow = requires {
    RowTraits<Row>::recordNumber;
};

template <class Row>
concept MarkableRow = requires {
    RowTraits<Row>::marked;
};

// A kind of markable row named in the class-name key table (model/ClassKeys.h).
template <class Row>
concept KeyedRow = MarkableRow<Row> && requires {
    RowTraits<Row>::classKey;
};

template <class Row>
concept RowKindRow = requires {
    RowTraits<Row>::rowKindKey;
};

template <class Row> void SetRecordNumber(Row& row, int number) {
    if constexpr (NumberedRow<Row>)
        row.*(RowTraits<Row>::recordNumber) = number;
}

template <NumberedRow Row> int RecordNumberOf(const Row& row) {
    return row.*(RowTraits<Row>::recordNumber);
}

template <MarkableRow Row> bool IsMarked(const Row& row) {
    return row.*(RowTraits<Row>::marked);
}

template <MarkableRow Row> void SetMarked(Row& row, bool marked) {
    row.*(RowTraits<Row>::marked) = marked;
}

// The traits of a markable row class in one line, beside the class.
#define VQ_MARKABLE_ROW(Row, number, mark, key)                                                    \
    template <> struct RowTraits<Row> {                                                            \
        static constexpr auto recordNumber = &Row::number;                                         \
        static constexpr auto marked = &Row::mark;                                                 \
        static constexpr const char* classKey = key;                                               \
    }
