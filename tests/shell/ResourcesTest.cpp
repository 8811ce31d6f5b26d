/*
 * Checks the image and style registries and the lookups tied to the lifetime of a TfmResources
 * module. One group asks TfmResources for each name in kImageNames and kStyleNames. Each image
 * must be 16x16 and visibly painted. Unknown or wrongly cased names must give nothing. Applying a
 * style must set both the sheet and a "styleName" property. Resources() and StatusImage find a
 * module only while one lives, so those tests build it in an inner scope and check before, inside
 * and after. The other group maps application status codes through ApplicationStatusImage onto
 * TfmResource2, whose 25 drawings must all differ.
 */
#include "shell/Resources.h"
#include "monitoring/ApplicationFilters.h"
#include "shell/Resource2.h"
#include "shell/grid/GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every image name the grids and detail windows ask for.
const QStringList kImageNames{"ImageGreenCheck",
                              "ImageRedCheck",
                              "ImageGrayCheck",
                              "ImageUser",
                              "ImageUser_small",
                              "ImageGroup",
                              "ImageRole",
                              "ImageSystem",
                              "ImageYesAuth",
                              "ImageNoAuth",
                              "ImageGrantOptAuth",
                              "ImageNAAuth",
                              "ImageSystemObject",
                              "ImageSystemObjectBold",
                              "ImageSystemObject135",
                              "ImageUserObject",
                              "ImageUserObjectBold",
                              "ImageUserObject135",
                              "ImageValidRoutine",
                              "ImageInvalidRoutine",
                              "ImagePackValid",
                              "ImageNeedRebinding",
                              "imageInoperative",
                              "image_pocj_inoperative",
                              "imagePckValidateatRunTime",
                              "table_accessFull_Access",
                              "Imagetable_access_Read_Only",
                              "ImageTable_Access_No_access",
                              "Table_Status_noData_Movement",
                              "image_checkIPending",
                              "ImageNormal",
                              "ImageUniqueIndex",
                              "ImageUniqueIndexBold",
                              "ImagePrimarykey",
                              "ImagePrimarykeyBold",
                              "ImageAllowDuplicates",
                              "ImageAllowDuplicatesBold",
                              "ImageClusteredIndex",
                              "ImagePrimaryKey18x16",
                              "ImageFoeringKey18x16",
                              "ImageUniqueKey18x16",
                              "ImageCheckKey18x16",
                              "ImageFunctuionalKey18x16",
                              "ImageImmediateRefresh",
                              "ImageDeferredRefresh",
                              "ImageOnceRefresh",
                              "ImageNewlyAttached",
                              "ImageDetachedwitMQT",
                              "ImagelogicallyDetached",
                              "ImageIndexCleanup",
                              "ImageSkewGreen",
                              "ImageSkewYellow",
                              "ImageSkewRed",
                              "ImageFunctionType",
                              "ImagePriocedyreType",
                              "ImageMethodType",
                              "Image_Enable",
                              "Image_Disable",
                              "ImageEnable16",
                              "ImageDisable16",
                              "ImageYesGreen",
                              "ImageNoRed",
                              "ImageReorgYes",
                              "ImageReorgNo",
                              "ImageLockOpen",
                              "ImageLockClose",
                              "imageTBSDirty",
                              "imageTBSClean",
                              "imageTBSUnavailable",
                              "imageTBSInIncremental",
                              "ImageTbsReadIncremental",
                              "ImageTbsReadFull",
                              "ImageHADRConnected",
                              "ImageHADRDisConnected",
                              "ImageHADRConngested",
                              "ImageHADRPrimary",
                              "ImageHADRSecondary",
                              "ImageRedFlag"};

// Styles that applyStyle must accept; the test compares each control's sheet with
// styleSheet(name), so the two lookups have to agree for every entry.
const QStringList kStyleNames{"TabItemProcessesStyle1",
                              "TabControl1Style1",
                              "Grid5xStyle",
                              "EditOwnerStyle1",
                              "Edit1StyleGray",
                              "Edit1Style4TableSpaceName",
                              "MemoGrayStyle",
                              "DDlMemoStyle1",
                              "MemowithNullBackground",
                              "ListBox1Style1",
                              "UserListItem",
                              "LogInfoLayout",
                              "TBLAYOUT",
                              "TBLayoutNew2",
                              "Switch1Style1"};

// Counts pixels with any nonzero alpha, so a fully transparent image gives 0; of the 256 pixels of
// a 16x16 image the tests want more than 10 or 20 painted.
int paintedPixels(const QPixmap& pixmap) {
    // Converting to ARGB32 first makes qAlpha read a real alpha channel whatever format the pixmap
    // holds natively.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Every listed name must resolve, and the final count check makes the registry hold as many names
// as the list, so an image registered but not listed here fails the test.
TEST(Resources, EveryNamedImageDrawsSomething) {
    for (const QString& name : kImageNames) {
        // Puts the current name on every failure inside the loop, so the failing image is
        // identified.
        SCOPED_TRACE(name.toStdString());
        const QPixmap pixmap = TfmResources::pixmap(name);
        // ASSERT ends the whole test at the first missing image; size and paint checks on a null
        // pixmap would only add noise.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(16, 16));
        EXPECT_GT(paintedPixels(pixmap), 10);
    }
    EXPECT_EQ(TfmResources::imageNames().size(), kImageNames.size());
}

// Unknown names yield a null image or pixmap, or an empty sheet. A lower-case spelling of a known
// name counts as unknown. applyStyle reports false and writes nothing.
TEST(Resources, UnknownNamesGiveNothing) {
    EXPECT_TRUE(TfmResources::image("ImageNoSuchThing").isNull());
    EXPECT_TRUE(TfmResources::pixmap("imagegreencheck").isNull()); // names are exact
    EXPECT_TRUE(TfmResources::styleSheet("NoSuchStyle").isEmpty());
    // The edit starts with an empty sheet, so the check below shows that the failed applyStyle
    // left it untouched.
    QLineEdit edit;
    EXPECT_FALSE(TfmResources::applyStyle(&edit, "NoSuchStyle"));
    EXPECT_TRUE(edit.styleSheet().isEmpty());
}

// For every style, applyStyle reports success, installs exactly the text styleSheet returns, and
// records the name in the dynamic "styleName" property.
TEST(Resources, NamedStylesApplyToTheirControls) {
    for (const QString& name : kStyleNames) {
        SCOPED_TRACE(name.toStdString());
        // A fresh control each round, so a property left by an earlier style cannot satisfy the
        // check.
        QLineEdit control;
        EXPECT_TRUE(TfmResources::applyStyle(&control, name));
        EXPECT_EQ(control.styleSheet(), TfmResources::styleSheet(name));
        EXPECT_EQ(control.property("styleName").toString(), name);
    }
}

// Resources() points at the live module only inside its scope. CopyLinesToClipboard joins lines
// with single newlines and no trailing break, keeping tabs. With a module alive, its InvisibleMemo
// is empty again afterwards. With no module, copying still reaches the clipboard.
TEST(Resources, ModuleIsFoundWhileItLivesAndMemoCopiesLines) {
    // Expects no module before the scope, so no earlier test may leave one alive.
    EXPECT_EQ(Resources(), nullptr);
    {
        TfmResources module;
        EXPECT_EQ(Resources(), &module);
        // The two tabbed lines must arrive as "SCHEMA\tNAME\nSYSIBM\tSYSTABLES": one newline
        // between them, none after.
        CopyLinesToClipboard({"SCHEMA\tNAME", "SYSIBM\tSYSTABLES"});
        EXPECT_EQ(QApplication::clipboard()->text(), "SCHEMA\tNAME\nSYSIBM\tSYSTABLES");
        EXPECT_TRUE(module.InvisibleMemo.Lines.isEmpty());
    }
    // Destroying the module at the end of the scope must make Resources() return nullptr again.
    EXPECT_EQ(Resources(), nullptr);
    // A single line with no module alive still lands on the clipboard as is.
    CopyLinesToClipboard({"only"});
    EXPECT_EQ(QApplication::clipboard()->text(), "only");
}

} // namespace

namespace {

// Every application status code that has an image, and the drawing it gets.
TEST(ApplicationStateImages, EveryCodeOfTheTableHasAnImageOfItsOwnKind) {
    // Codes 1 to 15 and 18 to 25 have an image. The loop also covers -1, 0, 16, 17 and 26 to 28,
    // which must map to an empty name.
    const QList<int> withImage{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25};
    for (int code = -1; code <= 28; ++code) {
        SCOPED_TRACE(code);
        const QString name = ApplicationStatusImage(code);
        if (!withImage.contains(code)) {
            EXPECT_TRUE(name.isEmpty());
            continue;
        }
        // Each name found must give a non-null pixmap at 16x16 that paints more than 20 of its
        // pixels.
        const QPixmap pixmap = TfmResource2::image(name).pixmap(16, 16);
        ASSERT_FALSE(pixmap.isNull()) << name.toStdString();
        EXPECT_GT(paintedPixels(pixmap), 20);
    }
    // Codes 24 and 25 share one image name.
    EXPECT_EQ(ApplicationStatusImage(24), ApplicationStatusImage(25));
}

// Exactly 25 images. Each must render at 16 and at 20 pixels at exactly that size, painting more
// than twice the side (over 32 and over 40 pixels). A 16x16 copy of each goes into a set.
TEST(ApplicationStateImages, TheTwentyFiveImagesAreDrawnAndTellApart) {
    const QStringList names = TfmResource2::imageNames();
    ASSERT_EQ(names.size(), 25);
    QSet<QByteArray> drawings;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        for (int size : {16, 20}) {
            const QImage image = TfmResource2::image(name).pixmap(size, size).toImage();
            // The requested size must be honoured exactly, or the byte comparison below would
            // compare images of different shapes.
            ASSERT_EQ(image.size(), QSize(size, size));
            EXPECT_GT(paintedPixels(QPixmap::fromImage(image)), size * 2);
        }
        const QImage image = TfmResource2::image(name).pixmap(16, 16).toImage();
        // The key is the whole raw pixel buffer, so two images count as one only if every byte
        // matches; a set of 25 then means all drawings differ.
        drawings.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                   qsizetype(image.sizeInBytes())));
    }
    EXPECT_EQ(drawings.size(), 25); // no two states look the same
    // An unknown state name gives a null image rather than a fallback drawing.
    EXPECT_TRUE(TfmResource2::image("Image_appl_NoSuchState").isNull());
}

// StatusImage, used by grid cells, finds names from both registries only while a TfmResources
// lives. Before and after, even a known name gives null, and an unknown name gives null
// throughout.
TEST(ApplicationStateImages, GridCellsFindThemWhileTheModuleLives) {
    EXPECT_TRUE(StatusImage("Image_appl_Locked").isNull());
    {
        TfmResources module;
        EXPECT_FALSE(StatusImage("Image_appl_Locked").isNull());
        EXPECT_FALSE(StatusImage("ImageGreenCheck").isNull());
        EXPECT_TRUE(StatusImage("NoSuchImage").isNull());
    }
    EXPECT_TRUE(StatusImage("Image_appl_Locked").isNull());
}

} // namespace
