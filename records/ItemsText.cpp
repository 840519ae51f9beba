/*
 * Runs PrintItems against a sink that collects every part in a string.
 */
#include "records/RemoteReports.h"

namespace vtl {

std::string ItemsText(std::initializer_list<Item> items) {
    std::string text;
    WriterSink sink([&text](const std::string& part) { text += part; }, "");
    PrintItems(sink, items, LineEnd::Join);
    return text;
}

}  // namespace vtl
