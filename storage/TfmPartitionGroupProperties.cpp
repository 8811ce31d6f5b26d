/*
 * Shows one partition group's definition in labelled fields and lists its database partitions in a
 * read-only text box. The constructor builds the two field columns and the memo. InitializeData
 * fills the edits from DBPartitionGroupData through a name-to-text table, picks the owner-type
 * image and sizes the window. Only after that does it call fillDefinitionMemo, which queries the
 * group's partitions over the connection. If that query throws, the memo is left cleared, because
 * clearing happens before the read.
 */
#include "storage/TfmPartitionGroupProperties.h"

#include "shell/Formatting.h"
#include "storage/GroupReaders.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <functional>

namespace {

using PG = TDBPartitionGroup;

// The entry marked true is looked up among fields.images in InitializeData. For that reason the
// value table below has no entry for imgOwnerType.
const std::vector<WindowField> kPartitionGroupLeftFields{
    {"Db Partition Group:", "edtDbPartitionGroup"},
    {"Owner:", "edtOwner"},
    {"Owner Type:", "imgOwnerType", true},
    {"Map ID:", "edtMapId"},
};
const std::vector<WindowField> kPartitionGroupRightFields{
    {"Redistribute Map ID:", "edtRedistributeMapId"},
    {"Create Time:", "edtCreateTime"},
    {"Definer:", "edtDefiner"},
    {"Remarks:", "edtRemarks"},
};

struct PartitionGroupFieldValue {
    const char* name;
    std::function<QString(const PG&)> text;
};

// The table is built once, on the first call. Each name must match an edit created from the two
// field tables, because InitializeData looks them up with at().
const std::vector<PartitionGroupFieldValue>& partitionGroupFieldValues() {
    static const std::vector<PartitionGroupFieldValue> values{
        {"edtDbPartitionGroup", [](const PG& r) { return r.DBPGNAME; }},
        {"edtOwner", [](const PG& r) { return r.OWNER; }},
        {"edtMapId", [](const PG& r) { return QString::number(r.PMAP_ID); }},
        {"edtRedistributeMapId",
         [](const PG& r) { return QString::number(r.REDISTRIBUTE_PMAP_ID); }},
        {"edtCreateTime", [](const PG& r) { return FormatDateTime(r.CREATE_TIME); }},
        {"edtDefiner", [](const PG& r) { return r.DEFINER; }},
        {"edtRemarks", [](const PG& r) { return r.REMARKS; }},
    };
    return values;
}

} // namespace

TfmPartitionGroupProperties::TfmPartitionGroupProperties(db::Connection& connection,
                                                         QWidget* parent)
    : QDialog(parent), connection_(connection) {
    txtTableSpaceName = SetUpTablespaceWindow(this, "TfmPartitionGroupProperties",
                                              "Database Partition Group Properties");
    txtTableSpaceName->setObjectName(QStringLiteral("txtTableSpaceName"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTableSpaceName);
    layout->addLayout(
        FieldColumns(kPartitionGroupLeftFields, kPartitionGroupRightFields, fields, this));
    layout->addWidget(new QLabel(QStringLiteral("Database Partition Group Definition:"), this));
    MemoGroupDefinition = new QPlainTextEdit(this);
    MemoGroupDefinition->setObjectName(QStringLiteral("MemoGroupDefinition"));
    MemoGroupDefinition->setReadOnly(true);
    MemoGroupDefinition->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A tab stop is eight space widths. This keeps the "\t" and "\t\t" separators lining up the
    // partition numbers and statuses under the header line.
    MemoGroupDefinition->setTabStopDistance(
        MemoGroupDefinition->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
    MemoGroupDefinition->setMinimumHeight(160);
    layout->addWidget(MemoGroupDefinition, 1);
}

void TfmPartitionGroupProperties::InitializeData() {
    const PG& r = DBPartitionGroupData;
    txtTableSpaceName->setText(QStringLiteral("DB Partition Group: ") + r.DBPGNAME.trimmed());
    for (const PartitionGroupFieldValue& value : partitionGroupFieldValues())
        fields.edits.at(QString::fromLatin1(value.name))->setText(value.text(r));
    // An owner type of "U", in any case and with any surrounding spaces, gets the user-object
    // image. Every other value, empty included, gets the system-object image.
    ShowFieldImage(fields.images.at(QStringLiteral("imgOwnerType")),
                   r.OWNERTYPE.trimmed().toUpper() == QLatin1String("U")
                       ? QStringLiteral("ImageUserObjectBold")
                       : QStringLiteral("ImageSystemObjectBold"));
    FitWindowToFields(this, fields);
    fillDefinitionMemo(r.DBPGNAME);
}

void TfmPartitionGroupProperties::fillDefinitionMemo(const QString& dbpGroupName) {
    MemoGroupDefinition->clear();
    // The destructor runs on every way out of this function, including an exception from the
    // query. The memo therefore always ends scrolled to its first line.
    struct ScrollToTop {
        QPlainTextEdit* memo;
        ~ScrollToTop() { memo->verticalScrollBar()->setValue(0); }
    } scroll{MemoGroupDefinition};
    const RowList<TDbPartitionGroupDef> rows =
        GetPartitionGroupDefinition(connection_, dbpGroupName);
    // The header comes first, then one line per partition row. For partition 3 the line is "3",
    // two tabs, then IN_USE directly followed by IN_USE_DESC with nothing between them.
    QStringList lines{QStringLiteral("DB Partition\tUsed Status")};
    for (const auto& row : rows)
        lines << QString::number(row->DBPARTITIONNUM) + QStringLiteral("\t\t") + row->IN_USE +
                     row->IN_USE_DESC;
    // The lines are joined without a trailing newline. A group with no rows shows only the header
    // line.
    MemoGroupDefinition->setPlainText(lines.join(QLatin1Char('\n')));
}
