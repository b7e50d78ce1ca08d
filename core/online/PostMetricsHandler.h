#pragma once
// The statistics handler chosen when the settings allow posting statistics;
// it records exactly as TBrinkwatchHandler does.

#include "core/online/BrinkwatchHandler.h"

class TPostMetricsHandler : public TBrinkwatchHandler {
public:
    static std::unique_ptr<TPostMetricsHandler> Create(const TMetricsServices& services);

    using TBrinkwatchHandler::TBrinkwatchHandler;
};
