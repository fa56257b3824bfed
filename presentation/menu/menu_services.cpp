#include "presentation/menu/menu_services.h"

#include "engine/input/input_query.h"

namespace {

// The direction bits of the input byte: Left 3, Up 4, Right 5, Down 6.
constexpr int kFirstDirectionBit = 3;

}  // namespace

bool MenuMoveFires(const MenuServices& services, int move)
{
    return move >= MENU_MOVE_LEFT && move <= MENU_MOVE_DOWN &&
           AnyPlayerDirection(kFirstDirectionBit + move, INPUT_QUERY_REPEAT, services.input);
}
