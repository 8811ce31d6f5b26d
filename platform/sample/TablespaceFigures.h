#pragma once

#include "platform/sample/SampleDatabase.h"

// The space of one tablespace on one partition, as every storage view of the sample
// reports it: derived from the tablespace's sizes unless a partition has figures of its own.
namespace sample::model {

struct TablespaceFigures {
    qint64 total = 0;  // pages
    qint64 usable = 0; // pages, less one extent of tag space when database managed
    qint64 used = 0;
    qint64 top = 0; // high water mark
    int containers = 1;
    QString state;    // TBSP_STATE
    QString trackMod; // TBSP_TRACKMOD_STATE
    int quiescers = 0;
};

TablespaceFigures figuresOn(const Tablespace& t, int partition);

} // namespace sample::model
