#include "DdlFixture.h"
#include "objects/DdlBuilders.h"
#include "objects/TfmDDL.h"

#include <QPlainTextEdit>
#include <QString>
#include <functional>

namespace {

struct GoldenForm {
    bool cpl;
    const char* suffix;
};
constexpr GoldenForm kForms[] = {{true, "clp"}, {false, "sql"}};

// One golden text per object and form, as the DDL window or the builders give it.
struct GoldenCase {
    const char* name;
    std::function<QString(db::Connection&, bool cpl)> text;
};

QString windowText(db::Connection& connection, const std::function<void(TfmDDL&)>& fill) {
    TfmDDL window(connection);
    fill(window);
    return window.DDlMemo->toPlainText();
}

const GoldenCase kGoldenCases[] = {
    {"table_items",
     [](db::Connection& c, bool cpl) {
         // The index window's two builders, then the DDL window's table text.
         QStringList lines = GetTableIndexDDL(c, "DDL", "ITEMS", cpl);
         lines << GetTableConstraintDDL(c, "DDL", "ITEMS", cpl);
         return JoinedLines(lines) + windowText(c, [cpl](TfmDDL& w) {
                    w.DisplayDDL("TABLE", "DDL", "ITEMS", "ShowAll", cpl);
                });
     }},
    {"view",
     [](db::Connection& c, bool cpl) {
         return windowText(
             c, [cpl](TfmDDL& w) { w.DisplayDDL("VIEW", "DDL", "V_ITEMS", "ShowAll", cpl); });
     }},
    {"aliases",
     [](db::Connection& c, bool cpl) {
         return windowText(c, [cpl](TfmDDL& w) {
             w.DisplayDDL("ALIAS", "DDL", "A_ITEMS", "ShowAll", cpl);
             w.DisplayDDL("ALIAS", "DDL", "A_ITEMS_2", "ShowAll", cpl);
             w.DisplayDDL("PACKAGE", "APP", "P_BATCH", "ShowAll", cpl);
         });
     }},
    {"sequences",
     [](db::Connection& c, bool cpl) {
         App().preferences.usedb2clpsyntax = cpl;
         return windowText(c, [](TfmDDL& w) {
             w.DisplaySequenceDDl("SEQUENCE", "APP", "LINE_SEQ");
             w.DisplaySequenceDDl("SEQUENCE", "HR", "EMP_SEQ");
             w.DisplaySequenceDDl("SEQUENCE", "APP", "SQL261201090000000");
         });
     }},
    {"procedure",
     [](db::Connection& c, bool cpl) {
         App().preferences.usedb2clpsyntax = cpl;
         return windowText(c, [](TfmDDL& w) {
             w.DisplayRoutineDDl("PROCEDURE", "SQL70004", "APP", "REPRICE_ORDERS");
         });
     }},
    {"function",
     [](db::Connection& c, bool cpl) {
         App().preferences.usedb2clpsyntax = cpl;
         return windowText(c, [](TfmDDL& w) {
             w.DisplayRoutineDDl("PROCEDURE", "SQL70002", "APP", "ORDER_TOTAL");
         });
     }},
};

TEST_F(DdlTest, GeneratedTextsMatchTheGoldenTextsInBothForms) {
    for (const GoldenCase& golden : kGoldenCases)
        for (const GoldenForm& form : kForms)
            ExpectGolden(QStringLiteral("%1_%2.txt")
                             .arg(QLatin1String(golden.name), QLatin1String(form.suffix)),
                         golden.text(connection, form.cpl));
}

} // namespace
