#pragma once

#include "model/ApplicationRows.h"
#include "shell/grid/ListRoutines.h"

#include <QString>

// The four display filters of the Applications page, applied in this order.

// Rows whose agent id, application id, operation, status text, coordinator partition,
// authorization id, client name, platform, executor or application name hold the text
// (any case); a blank text keeps every row.
DisplayList<TApplication_Info> FilterApplicationList(const RowList<TApplication_Info>& list,
                                                     const QString& text);
// With activeOnly, only rows in a state where the application works or waits on the server.
DisplayList<TApplication_Info> FilterActiveApplications(DisplayList<TApplication_Info> list,
                                                        bool activeOnly);
// With oneAgent, the first row of each run of rows of one agent (its newest statement).
DisplayList<TApplication_Info> FilterOneAgentPerApplication(DisplayList<TApplication_Info> list,
                                                            bool oneAgent);
// Background processes (db2fw...) only, or everything but them.
DisplayList<TApplication_Info> FilterInternalApplications(DisplayList<TApplication_Info> list,
                                                          bool onlyBackground);

// The image of a status code; empty for codes without one.
QString ApplicationStatusImage(int status);

// The agent ids of the marked rows in loaded order, each once, joined by ", ".
QString ListMarkedApplicationIds(const RowList<TApplication_Info>& list);
