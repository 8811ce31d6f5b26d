#pragma once

#include <QByteArray>

// Runs every test of the program with a real QApplication on the given Qt platform (its
// QT_QPA_PLATFORM value), set up as the program sets itself up.
int RunTestsOn(const QByteArray& platform, int argc, char** argv);

// One screen of a laptop's size, where a window sized to its contents meets the edges.
inline constexpr int kScreenWidth = 1366;
inline constexpr int kScreenHeight = 768;
