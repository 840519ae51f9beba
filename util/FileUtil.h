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

// The path of `name` in `directory`: exactly as given when it exists, else the one entry whose
// name differs only in letter case (the first in name order); empty when there is none.
std::string FindFileIgnoringCase(const std::string& directory, const std::string& name);

}  // namespace vtl
