/*
 * Registers the text widget's fields by name, including the colour and raycast flag inherited from
 * UiGraphic.
 */
#include "engine/ui/Text.h"

#include "engine/core/TypeRegistry.h"

namespace sg {

SG_REGISTER_COMPONENT(Text, t) {
  t.Field("text", &Text::text);
  t.Field("color", &Text::color);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace sg
