/*
 * Makes one ATK object describe another: the relation is stored on both, and the describer's side
 * later serves as the list of whom to tell again.
 */
#include "platform/fltk_x11/accessibility/described_by.h"

#include <string>

namespace {

void Describe(AtkObject* described, AtkObject* by) {
  const gchar* name = atk_object_get_name(by);
  const gchar* description = atk_object_get_description(by);
  std::string words = name != nullptr ? name : "";
  if (description != nullptr && *description != '\0') {
    // The space goes only between two parts: with no name, "green" stands alone.
    if (!words.empty()) words += ' ';
    words += description;
  }
  atk_object_set_description(described, words.c_str());
}

}  // namespace

void DescribeBy(AtkObject* described, AtkObject* by) {
  atk_object_add_relationship(described, ATK_RELATION_DESCRIBED_BY, by);
  atk_object_add_relationship(by, ATK_RELATION_DESCRIPTION_FOR, described);
  Describe(described, by);
}

void RetellDescribed(AtkObject* by) {
  AtkRelationSet* relations = atk_object_ref_relation_set(by);
  if (relations == nullptr) return;
  if (AtkRelation* relation =
          atk_relation_set_get_relation_by_type(relations, ATK_RELATION_DESCRIPTION_FOR)) {
    GPtrArray* targets = atk_relation_get_target(relation);
    for (guint i = 0; i < targets->len; ++i) {
      Describe(ATK_OBJECT(g_ptr_array_index(targets, i)), by);
    }
  }
  // The set came with a reference of its own, dropped here; the relation and targets are borrowed,
  // so they are read first.
  g_object_unref(relations);
}
