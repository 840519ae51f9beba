// File helpers: copy keeping the date, existence test, date stamp.
#pragma once

#include <string>

namespace vtl {

// 0 success, -1 failure while creating, reading or writing, or the positive DOS-style code when
// the source cannot be opened (2 not found, 3 path not found, 4 no handle, 5 access denied).
int CopyFileKeepDate(const std::string& source, const std::string& target);

// -1 when the file can be opened for reading, else 0 (a directory gives 0).
int FileExists(const std::string& path);

struct DateStamp {
    int month = -1;  // -1 when the file cannot be opened
    int day = 0;
    int year = 0;
};
DateStamp FileDateStamp(const std::string& path);

}  // namespace vtl
