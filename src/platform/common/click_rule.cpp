/*
 * Decides whether a left press is a double click by comparing it with the previous press kept in
 * the ClickRule, then stores this press there.
 */
#include "platform/common/click_rule.h"

int ClickRule_Press(ClickRule* rule, uint32_t now, int32_t x, int32_t y, uint32_t doubleClickMs) {
    if (rule == nullptr) return 0;
    const int64_t dx = int64_t{x} - rule->x;
    const int64_t dy = int64_t{y} - rule->y;
    // lastDouble makes the press after a double click plain: quick presses at 0, 100 and 200 ms
    // give 0, 1, 0.
    const int dbl = rule->valid && !rule->lastDouble && now - rule->time <= doubleClickMs &&
                    dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
    rule->valid = 1;
    rule->lastDouble = static_cast<uint8_t>(dbl);
    rule->time = now;
    rule->x = x;
    rule->y = y;
    return dbl;
}
