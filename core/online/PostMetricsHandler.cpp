/*
 * Creates the posting variant of the statistics handler and hands the caller ownership.
 */
#include "core/online/PostMetricsHandler.h"

std::unique_ptr<TPostMetricsHandler> TPostMetricsHandler::Create(const TMetricsServices& services)
{
    return std::make_unique<TPostMetricsHandler>(services);
}
