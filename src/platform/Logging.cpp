/*
 * Replaces spdlog's default logger, so calls such as spdlog::error anywhere in the program write
 * to standard error from then on.
 */
#include "platform/Logging.h"

#include <memory>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace sugarloop {

void Logging::ToStandardError(spdlog::level::level_enum least) {
    auto logger = std::make_shared<spdlog::logger>("", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_level(least);
    spdlog::set_default_logger(std::move(logger));
}

}  // namespace sugarloop
