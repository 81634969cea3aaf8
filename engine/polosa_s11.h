#pragma once
// Reflection bandwidth: the width, in kHz, between the frequencies at which the
// input reflection magnitude crosses the level 0.1.

// Throws std::bad_alloc when the working table cannot be obtained.
void subpolosa11(const float& Q01, const float& Q02, const float& C1, const float& C2,
                 const float& C3, const float& L1, const float& L2, const float& fstart,
                 const float& deltaf, const int& ngraf, const float& Rvh, const float& Rvyh,
                 float& polosa01);
