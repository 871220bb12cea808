// The facade's rate-us and review operations.
#include "game/services/Orvanta.h"

// Skeleton: the rate-us services fill this in.

void Orvanta::setUserReviewValue(int) {}
int Orvanta::getUserReviewValue() {
    return 0;
}
bool Orvanta::ShowRateUsDialog() {
    return false;
}
void Orvanta::openReviewDialogByGoogle() {}
