/*
 * Fills the read-only "Bufferpool Properties" window from the single TBufferPool row that the
 * caller puts in BPData. The constructor builds two columns of labelled edits from the two field
 * tables. InitializeData then walks a table of name-to-text functions and writes each text into
 * the edit with the same objectName. Every name in the value table must therefore have an edit
 * built from one of the field tables, because the lookup uses at().
 */
#include "storage/TfmBufferPoolProperties.h"

#include "shell/Formatting.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace {

using BP = TBufferPool;

const std::vector<WindowField> kBufferPoolLeftFields{
    {"Buffer Pool:", "edtBufferPool"},
    {"Bp ID:", "edtBpId"},
    {"N Pages (Size):", "edtNPages"},
    {"EStore:", "edtEStore"},
};
const std::vector<WindowField> kBufferPoolRightFields{
    {"Num. Block Pages:", "edtNumBlockPages"},
    {"Db Partition Group:", "edtDbPartitionGroup"},
    {"Block Size:", "edtBlockSize"},
    {"Page Size:", "edtPageSize"},
};

// Pages and, in brackets, the space they take: 1000 pages of 4096 bytes give
// "1000 (3.9 MB )".
QString PagesWithSize(const BP& r, int pages) {
    return QString::number(pages) + QStringLiteral(" (") +
           FormatSize(QStringLiteral("kb"), 1, r.PAGESIZE / 1024.0 * pages) + QStringLiteral(" )");
}

// The sentinel values -2 and -1 become words. Any other NPAGES value, including 0, is shown as
// pages with their size, for example "1000 (3.9 MB )" for 1000 pages of 4096 bytes.
QString PropertyPagesText(const BP& r) {
    if (r.NPAGES == -2)
        return QStringLiteral("AUTOMATIC");
    if (r.NPAGES == -1)
        return QStringLiteral("buffpage db cfg value");
    return PagesWithSize(r, r.NPAGES);
}

struct BufferPoolFieldValue {
    const char* name;
    std::function<QString(const BP&)> text;
};

// The table is built once, on the first call. Its order sets only the order in which the edits are
// written. To add a field, add an entry here and a label entry to one of the field tables under
// the same name.
const std::vector<BufferPoolFieldValue>& bufferPoolFieldValues() {
    static const std::vector<BufferPoolFieldValue> values{
        {"edtBufferPool", [](const BP& r) { return r.BPNAME; }},
        {"edtBpId", [](const BP& r) { return QString::number(r.BUFFERPOOLID); }},
        {"edtNPages", PropertyPagesText},
        {"edtEStore", [](const BP& r) { return r.ESTORE; }},
        {"edtNumBlockPages", [](const BP& r) { return PagesWithSize(r, r.NUMBLOCKPAGES); }},
        {"edtDbPartitionGroup", [](const BP& r) { return r.DBPGNAME; }},
        {"edtBlockSize", [](const BP& r) { return QString::number(r.BLOCKSIZE); }},
        {"edtPageSize",
         [](const BP& r) { return FormatSize(QStringLiteral("bytes"), 0, r.PAGESIZE); }},
    };
    return values;
}

} // namespace

TfmBufferPoolProperties::TfmBufferPoolProperties(QWidget* parent) : QDialog(parent) {
    txtTitle = SetUpTablespaceWindow(this, "TfmBufferPoolProperties", "Bufferpool Properties");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addLayout(FieldColumns(kBufferPoolLeftFields, kBufferPoolRightFields, fields, this));
    layout->addStretch();
}

void TfmBufferPoolProperties::InitializeData() {
    // The title shows the name without the padding it may carry. The edtBufferPool edit below
    // keeps BPNAME as it was read.
    txtTitle->setText(QStringLiteral("Bufferpool: ") + BPData.BPNAME.trimmed());
    for (const BufferPoolFieldValue& value : bufferPoolFieldValues())
        fields.edits.at(QString::fromLatin1(value.name))->setText(value.text(BPData));
    // This runs only after every edit holds its text.
    FitWindowToFields(this, fields);
}
