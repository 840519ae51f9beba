// What a call raised: the code (0 when it returned) and the detail (empty when it returned).
#pragma once

#include <string>

#include "util/Error.h"

namespace vtl::test {

template <class Call>
int RaisedCode(Call&& call) {
    try {
        call();
    } catch (const VentroloError& e) {
        return e.Code();
    }
    return 0;
}

template <class Call>
std::string RaisedDetail(Call&& call) {
    try {
        call();
    } catch (const VentroloError& e) {
        return e.Detail();
    }
    return {};
}

}  // namespace vtl::test
