/*
 * Keeps two static name tables and serves their lookups through TfmResources static methods: image
 * names map to SVG drawings in the compiled resources, and style names map to Qt style sheets.
 * These methods work whether or not an instance exists. The constructor records the instance as
 * current and installs a status-image provider that searches this image table first, then
 * TfmResource2's state images. The destructor undoes both only if it is still the current
 * instance. CopyLinesToClipboard goes through the current instance's memo when there is one, and
 * through a temporary memo otherwise.
 */
#include "shell/Resources.h"

#include "shell/Resource2.h"
#include "shell/grid/GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QWidget>

// The icons are compiled into the static shell library; registering them explicitly keeps
// the linker from dropping them.
static void registerIcons() {
    // The static's initialiser runs once, so the resource is registered only on the first call;
    // later calls only read the flag. image and drawing call this first, so they find icons even
    // before any TfmResources exists.
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace {

// Returns a reference so that the constructor and destructor can assign the single
// current-instance pointer that Resources() reads.
TfmResources*& current() {
    static TfmResources* module = nullptr;
    return module;
}

// Image name -> drawing in :/icons; variants of one meaning share a drawing.
const QHash<QString, QString>& imageTable() {
    // Built once, on the first call. Lookups are exact and case-sensitive, and several names
    // deliberately map to one drawing (for example "ImageValidRoutine" and "ImagePackValid" both
    // map to "yes").
    static const QHash<QString, QString> table{
        // check marks
        {"ImageGreenCheck", "check-green"},
        {"ImageRedCheck", "check-red"},
        {"ImageGrayCheck", "check-gray"},
        // authorization ids
        {"ImageUser", "user"},
        {"ImageUser_small", "user"},
        {"ImageGroup", "group"},
        {"ImageRole", "role"},
        {"ImageSystem", "system"},
        // authorities
        {"ImageYesAuth", "yes"},
        {"ImageNoAuth", "no"},
        {"ImageGrantOptAuth", "grant"},
        {"ImageNAAuth", "not-applicable"},
        // system and user objects
        {"ImageSystemObject", "object-system"},
        {"ImageSystemObjectBold", "object-system"},
        {"ImageSystemObject135", "object-system"},
        {"ImageUserObject", "object-user"},
        {"ImageUserObjectBold", "object-user"},
        {"ImageUserObject135", "object-user"},
        // routine validity
        {"ImageValidRoutine", "yes"},
        {"ImageInvalidRoutine", "no"},
        // package states
        {"ImagePackValid", "yes"},
        {"ImageNeedRebinding", "warning"},
        {"imageInoperative", "no"},
        {"image_pocj_inoperative", "no"},
        {"imagePckValidateatRunTime", "clock"},
        // table access states
        {"table_accessFull_Access", "table-green"},
        {"Imagetable_access_Read_Only", "table-yellow"},
        {"ImageTable_Access_No_access", "table-red"},
        {"Table_Status_noData_Movement", "table-gray"},
        {"image_checkIPending", "warning"},
        {"ImageNormal", "check-green"},
        // index kinds
        {"ImageUniqueIndex", "index-unique"},
        {"ImageUniqueIndexBold", "index-unique"},
        {"ImagePrimarykey", "key-gold"},
        {"ImagePrimarykeyBold", "key-gold"},
        {"ImageAllowDuplicates", "index-duplicates"},
        {"ImageAllowDuplicatesBold", "index-duplicates"},
        {"ImageClusteredIndex", "index-clustered"},
        // constraint kinds
        {"ImagePrimaryKey18x16", "key-gold"},
        {"ImageFoeringKey18x16", "key-blue"},
        {"ImageUniqueKey18x16", "key-purple"},
        {"ImageCheckKey18x16", "check-box"},
        {"ImageFunctuionalKey18x16", "function-key"},
        // refresh kinds of materialized tables
        {"ImageImmediateRefresh", "bolt"},
        {"ImageDeferredRefresh", "clock"},
        {"ImageOnceRefresh", "once"},
        // data partition states
        {"ImageNewlyAttached", "plus"},
        {"ImageDetachedwitMQT", "minus-orange"},
        {"ImagelogicallyDetached", "minus-gray"},
        {"ImageIndexCleanup", "dot-yellow"},
        // skew levels
        {"ImageSkewGreen", "dot-green"},
        {"ImageSkewYellow", "dot-yellow"},
        {"ImageSkewRed", "dot-red"},
        // routine kinds
        {"ImageFunctionType", "routine-function"},
        {"ImagePriocedyreType", "routine-procedure"},
        {"ImageMethodType", "routine-method"},
        // enabled and disabled
        {"Image_Enable", "toggle-on"},
        {"Image_Disable", "toggle-off"},
        {"ImageEnable16", "toggle-on"},
        {"ImageDisable16", "toggle-off"},
        // yes and no
        {"ImageYesGreen", "yes"},
        {"ImageNoRed", "no"},
        {"ImageReorgYes", "yes"},
        {"ImageReorgNo", "no"},
        // locks
        {"ImageLockOpen", "lock-open"},
        {"ImageLockClose", "lock-closed"},
        // tablespace states
        {"imageTBSDirty", "dot-orange"},
        {"imageTBSClean", "dot-green"},
        {"imageTBSUnavailable", "dot-gray"},
        {"imageTBSInIncremental", "circle-half"},
        {"ImageTbsReadIncremental", "circle-half"},
        {"ImageTbsReadFull", "circle-full"},
        // HADR states
        {"ImageHADRConnected", "link-green"},
        {"ImageHADRDisConnected", "link-red"},
        {"ImageHADRConngested", "link-yellow"},
        {"ImageHADRPrimary", "primary"},
        {"ImageHADRSecondary", "secondary"},
        {"ImageRedFlag", "flag-red"},
    };
    return table;
}

// Style name -> style sheet of the control that looks it up.
const QHash<QString, QString>& styleTable() {
    // Adjacent string literals join into one sheet, so a single entry can style several selectors.
    static const QHash<QString, QString> table{
        {"TabItemProcessesStyle1", "QTabBar::tab { font-weight: bold; padding: 4px 10px; }"},
        {"TabControl1Style1", "QTabWidget::pane { border: 1px solid #b8bcc4; background: #ffffff; }"
                              "QTabBar::tab:selected { background: #ffffff; }"},
        {"Grid5xStyle", "QTableView { background: #ffffff; alternate-background-color: #f3f5f8; "
                        "gridline-color: #dde1e6; selection-background-color: #cfe0f7; "
                        "selection-color: #000000; }"},
        {"EditOwnerStyle1", "QLineEdit { background: #f5f5f5; color: #3a6fc4; font-weight: bold; "
                            "border: 1px solid #c8ccd2; }"},
        {"Edit1StyleGray", "QLineEdit { background: #eeeeee; color: #333333; "
                           "border: 1px solid #c8ccd2; }"},
        {"Edit1Style4TableSpaceName", "QLineEdit { background: #ffffff; color: #1f3f75; "
                                      "font-weight: bold; border: 1px solid #3a6fc4; }"},
        {"MemoGrayStyle", "QPlainTextEdit, QTextEdit { background: #eeeeee; color: #222222; }"},
        {"DDlMemoStyle1", "QPlainTextEdit, QTextEdit { background: #ffffff; color: #1a1a1a; "
                          "font-family: monospace; }"},
        {"MemowithNullBackground", "QPlainTextEdit, QTextEdit { background: transparent; "
                                   "border: none; }"},
        {"ListBox1Style1", "QListWidget { background: #ffffff; border: 1px solid #c8ccd2; }"
                           "QListWidget::item:selected { background: #cfe0f7; color: #000000; }"},
        {"UserListItem", "QListWidget::item { padding: 3px 4px; }"},
        {"LogInfoLayout", "QListWidget::item { padding: 4px; border-bottom: 1px solid #e3e6ea; }"},
        {"TBLAYOUT", "QProgressBar { border: 1px solid #9a9a9a; background: #ffffff; "
                     "text-align: center; } QProgressBar::chunk { background: #3a6fc4; }"},
        {"TBLayoutNew2", "QProgressBar { border: 1px solid #9a9a9a; background: #ffffff; "
                         "text-align: center; } QProgressBar::chunk { background: #2e9e44; }"},
        {"Switch1Style1", "QCheckBox::indicator { width: 28px; height: 14px; }"},
        {"TipCalloutStyle", "QFrame { background: #fff8d6; border: 1px solid #e8b400; "
                            "border-radius: 6px; }"},
    };
    return table;
}

} // namespace

// The lines are joined with one break between each pair and none at the end: {"a", "b"} becomes
// "a\nb", and an empty list puts empty text on the clipboard.
void ClipboardMemo::CopyToClipboard() const {
    QApplication::clipboard()->setText(Lines.join(QLatin1Char('\n')));
}

// The most recently constructed instance becomes current. The provider lambda captures nothing, so
// it calls only static lookups; a name present in both tables resolves to this file's drawing.
TfmResources::TfmResources() {
    setObjectName(QStringLiteral("fmResources"));
    current() = this;
    SetStatusImageProvider([](const QString& name) {
        const QIcon icon = image(name);
        return icon.isNull() ? TfmResource2::image(name) : icon;
    });
}

// An older instance destroyed after a newer one was made must not clear the newer one's pointer or
// provider, so only the current instance resets them.
TfmResources::~TfmResources() {
    if (current() != this)
        return;
    current() = nullptr;
    SetStatusImageProvider(nullptr);
}

// Uses find rather than value so that a missing name gives a null icon instead of a path built
// from an empty file name.
QIcon TfmResources::image(const QString& name) {
    registerIcons();
    const auto it = imageTable().find(name);
    if (it == imageTable().end())
        return {};
    return drawing(*it);
}

QIcon TfmResources::drawing(const QString& file) {
    registerIcons();
    // For example, "lock-closed" becomes ":/icons/lock-closed.svg".
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(file));
}

// The pixmap is square, size by size, with a default of 16; an unknown name gives the pixmap of a
// null icon.
QPixmap TfmResources::pixmap(const QString& name, int size) {
    return image(name).pixmap(size, size);
}

// QHash keys come back in no particular order.
QStringList TfmResources::imageNames() {
    return imageTable().keys();
}

// value() returns an empty QString for an unknown name, which is what applyStyle checks for.
QString TfmResources::styleSheet(const QString& name) {
    return styleTable().value(name);
}

QStringList TfmResources::styleNames() {
    return styleTable().keys();
}

// An unknown name leaves the widget untouched. On success the widget's own style sheet is
// replaced, and the "styleName" property records which style was applied.
bool TfmResources::applyStyle(QWidget* widget, const QString& name) {
    const QString sheet = styleSheet(name);
    if (sheet.isEmpty())
        return false;
    widget->setProperty("styleName", name);
    widget->setStyleSheet(sheet);
    return true;
}

TfmResources* Resources() {
    return current();
}

// The module's memo is cleared after copying, so it does not keep the lines afterwards. Without a
// module, a local memo produces the same clipboard text.
void CopyLinesToClipboard(const QStringList& lines) {
    if (TfmResources* module = Resources()) {
        module->InvisibleMemo.Lines = lines;
        module->InvisibleMemo.CopyToClipboard();
        module->InvisibleMemo.Clear();
        return;
    }
    ClipboardMemo memo{lines};
    memo.CopyToClipboard();
}
