#include "shell/grid/TableGridColumns.h"

#include "shell/Formatting.h"
#include "shell/grid/ListRoutines.h"
#include "shell/grid/TextSearch.h"

#include <QStringView>

namespace {

// Status images by the trimmed catalog code; other codes show an empty cell.
QString ImageByCode(const QString& code,
                    std::initializer_list<std::pair<const char*, const char*>> map) {
    const QString trimmed = code.trimmed();
    for (const auto& [letter, image] : map)
        if (trimmed == QLatin1StringView(letter))
            return QString::fromLatin1(image);
    return {};
}

QString AccessImage(const TTable& t) {
    return ImageByCode(t.ACCESS_MODE, {{"D", "Table_Status_noData_Movement"},
                                       {"F", "table_accessFull_Access"},
                                       {"N", "ImageTable_Access_No_access"},
                                       {"R", "Imagetable_access_Read_Only"}});
}

QString StatusImageName(const TTable& t) {
    return ImageByCode(
        t.STATUS, {{"N", "ImageNormal"}, {"C", "image_checkIPending"}, {"X", "imageInoperative"}});
}

QString CompressionText(const TTable& t) {
    return t.COMPRESSION + QLatin1Char(' ') + t.ROWCOMPMODE;
}

} // namespace

std::vector<Column<TTable>> TableColumns() {
    using T = TTable;
    return {
        CheckColumn<T>(),
        TextColumn<T>(
            "tableid", "T. Id", "Tableid", [](const T& t) { return QString::number(t.TABLEID); },
            60),
        TextColumn<T>("TabSchema", "Table Schema", "Table Schema", &T::TABSCHEMA, 120),
        TextColumn<T>("TabName", "Table Name", "Table Name", &T::TABNAME, 200),
        ImageColumn<T>("accsessMode", "Access", "Access Mode", AccessImage, 50),
        TextColumn<T>("tablespace", "Tablespace", "Tablespace", &T::TBSPACE, 120),
        TextColumn<T>("Owner", "Owner", "Owner", &T::OWNER, 100),
        // The widest of the texts the reader decodes show whole, whichever a database holds.
        ShowingWhole(TextColumn<T>("Type", "Type", "Type", &T::T_TYPE, 90),
                     {"TEMP TABLE", "MQT TABLE", "NICK NAME"}),
        ShowingWhole(
            TextColumn<T>("TableHeaderProperty", "Property", "property", &T::T_PROPERTY, 100),
            {"NICK NAME NO CACHED", "STAT VIEW INDX", "CREATE GLOBAL"}),
        ImageColumn<T>("Status", "Status", "Status", StatusImageName, 50),
        DateTimeColumn<T>("statsdate", "Stats Date", "Stats Date", &T::STATS_TIME),
        CountColumn<T>("colcount", "Cols", "Cols", &T::COLCOUNT, 50),
        DateTimeColumn<T>("lastused", "Last Used", "Last Used", &T::LASTUSED),
        ShowingWhole(TextColumn<T>("compression", "Compress", "Compression", CompressionText, 110),
                     {"VALUE & ROW ADAPTIVE", "VALUE & ROW STATIC"}),
        TextColumn<T>("distribution", "Distributed", "Distribution", &T::PARTITION_MODE, 80),
    };
}

std::vector<SortField<TTable>> TableSortFields() {
    using T = TTable;
    return {
        SortByNumber<T>("Tableid", &T::TABLEID),
        SortByText<T>("Table Schema", &T::TABSCHEMA),
        SortByText<T>("Table Name", &T::TABNAME),
        SortByText<T>("Access Mode", &T::ACCESS_MODE),
        SortByText<T>("Tablespace", &T::TBSPACE),
        SortByText<T>("Owner", &T::OWNER),
        SortByText<T>("Type", &T::T_TYPE),
        SortByText<T>("property", &T::T_PROPERTY),
        SortByText<T>("Status", &T::STATUS),
        SortByDateTime<T>("Stats Date", &T::STATS_TIME),
        SortByNumber<T>("Cols", &T::COLCOUNT),
        SortByDateTime<T>("Last Used", &T::LASTUSED),
        // Sorted without the blank the cell shows.
        SortByText<T>("Compression", [](const T& t) { return t.COMPRESSION + t.ROWCOMPMODE; }),
        SortByText<T>("Distribution", &T::PARTITION_MODE),
    };
}

std::vector<CopyColumn<TTable>> TableCopyColumns() {
    using T = TTable;
    auto text = [](const char* header, QString T::*field) {
        return CopyTextField<T>(QString::fromLatin1(header), field);
    };
    auto number = [](const char* header, int T::*field) {
        return CopyIntegerField<T>(QString::fromLatin1(header), field);
    };
    auto date = [](const char* header, QDateTime T::*field) {
        return CopyDateTimeField<T>(QString::fromLatin1(header), field);
    };
    return {
        number("Table ID", &T::TABLEID),         text("Table Schema", &T::TABSCHEMA),
        text("Table Name", &T::TABNAME),         text("Access", &T::ACCESS_MODE),
        text("Tablespace", &T::TBSPACE),         text("Owner", &T::OWNER),
        text("Table Type", &T::T_TYPE),          text("Partitioned", &T::DATAPARTITIONNAME),
        text("Distributed", &T::PARTITION_MODE), text("Status", &T::STATUS),
        date("Creation Date", &T::CREATE_TIME),  date("Alter date", &T::ALTER_TIME),
        date("Stats Date", &T::STATS_TIME),      number("No of Columns", &T::COLCOUNT),
        text("Compression", &T::COMPRESSION),    date("last Use", &T::LASTUSED),
    };
}

namespace {

// A typed part as the table filters test a value: a delimited name is the whole value as
// stored, any other text is found in it whatever the case.
class TypedPartMatch {
public:
    explicit TypedPartMatch(const TypedNamePart& part)
        : part_(part), search_(part.delimited ? QString() : part.text) {}
    bool isEmpty() const { return !part_.given(); }
    bool delimited() const { return part_.delimited; }
    const TextSearch& search() const { return search_; }
    bool foundIn(QStringView value) const {
        return part_.delimited ? value == part_.text : search_.foundIn(value);
    }
    RowHits hits(const SearchIndex<TTable>& index, std::size_t field) const {
        return part_.delimited ? index.equalTo(field, part_.text)
                               : index.containing(field, search_);
    }

private:
    TypedNamePart part_;
    TextSearch search_;
};

} // namespace

DisplayList<TTable> FilterTableRows(const RowList<TTable>& rows, const QString& searchText) {
    const TypedQualifiedName typed = SplitTypedName(searchText);
    const TypedPartMatch schema(typed.schema);
    const TypedPartMatch name(typed.name);
    if (schema.isEmpty() && name.isEmpty())
        return AllRows(rows);
    if (name.isEmpty())
        return RowsWhere(rows, [&](const TTable& t) { return schema.foundIn(t.TABSCHEMA); });
    if (!schema.isEmpty())
        return RowsWhere(rows, [&](const TTable& t) {
            return schema.foundIn(t.TABSCHEMA) && name.foundIn(t.TABNAME);
        });
    // A delimited name alone names a table, as DB2 reads it.
    if (name.delimited())
        return RowsWhere(rows, [&](const TTable& t) { return name.foundIn(t.TABNAME); });
    // A match across the blank between compression and row compression mode holds the
    // blank, so the joined text is built only for such a search.
    const TextSearch& text = name.search();
    const bool spansBlank = text.text().contains(QLatin1Char(' '));
    return RowsWhere(rows, [&](const TTable& t) {
        return text.foundInAny(t.TABSCHEMA, t.TABNAME, t.T_TYPE, t.T_PROPERTY, t.COMPRESSION,
                               t.ROWCOMPMODE) ||
               (spansBlank && text.foundIn(CompressionText(t)));
    });
}

namespace {
enum TableSearchField { Schema, Name, Type, Property, Compression };
} // namespace

std::vector<SearchIndex<TTable>::Read> TableSearchFields() {
    return {[](const TTable& t) { return t.TABSCHEMA; }, [](const TTable& t) { return t.TABNAME; },
            [](const TTable& t) { return t.T_TYPE; }, [](const TTable& t) { return t.T_PROPERTY; },
            CompressionText};
}

DisplayList<TTable> FilterTableList(const SearchIndex<TTable>& index, const QString& searchText) {
    const TypedQualifiedName typed = SplitTypedName(searchText);
    const TypedPartMatch schema(typed.schema);
    const TypedPartMatch name(typed.name);
    if (schema.isEmpty() && name.isEmpty())
        return AllRows(index.rows());
    if (name.isEmpty())
        return index.rowsHit(schema.hits(index, Schema));
    if (!schema.isEmpty()) {
        RowHits hits = schema.hits(index, Schema);
        KeepHits(hits, name.hits(index, Name));
        return index.rowsHit(hits);
    }
    if (name.delimited())
        return index.rowsHit(name.hits(index, Name));
    RowHits hits(index.rows().size(), 0);
    for (TableSearchField field : {Schema, Name, Type, Property, Compression})
        index.markContaining(field, name.search(), hits);
    return index.rowsHit(hits);
}
