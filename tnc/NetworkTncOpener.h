// Lets the real platform open a network TNC wherever a COM port's device names one
// ("--com1 agw://127.0.0.1:8000"), and watch its link in every wait.
#pragma once

namespace vtl {

class PosixPlatform;

void InstallNetworkTncOpener(PosixPlatform& platform);

}  // namespace vtl
