/*
 * Runs the swatch's draw function once and hands the picture to the Image on the same object.
 */
#include "content/garage/swatch_sprite.h"

#include "platform/widgets/image.h"

namespace skarveld {

void SwatchSprite::OnEnable() {
    // Without a draw function the flag stays clear, so one assigned later still runs on the next
    // enabling.
    if (drawn_ || !draw) return;
    drawn_ = true;
    Picture picture = draw();
    if (Image* image = GetComponent<Image>()) {
        image->SetSprite(Sprite::FromRgba(picture.width, picture.height, std::move(picture.rgba)));
        image->SetPreserveAspect(true);
    }
}

}  // namespace skarveld
