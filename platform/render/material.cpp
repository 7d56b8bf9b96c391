/*
 * Keeps a material's values in an unsorted list searched by name, with one entry per name. The
 * typed setters store through Set; the typed getters look up through Get, then check which type
 * the entry holds. A property stored as one type and read as another therefore gives the same
 * default as an unset one.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace platform {

Material::Material(std::string shaderName, std::vector<std::string> properties)
    : shader(std::move(shaderName)), declared_(std::move(properties)) {}

bool Material::HasProperty(std::string_view property) const {
  return std::find(declared_.begin(), declared_.end(), property) != declared_.end();
}

// The pointer aims into values_, so a Set that adds a name can leave it dangling; the getters copy
// the value out at once.
const Material::Value* Material::Get(std::string_view property) const {
  for (const auto& p : values_)
    if (p.name == property) return &p.value;
  return nullptr;
}

// Replaces the whole variant, so a property can change type: SetFloat then SetColor on one name
// leaves a single Color entry, and GetFloat then gives 0.
void Material::Set(std::string_view property, Value v) {
  for (auto& p : values_) {
    if (p.name != property) continue;
    p.value = std::move(v);
    return;
  }
  values_.push_back(Property{std::string(property), std::move(v)});
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Set(property, std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  const Value* v = Get(property);
  const auto* t = v ? std::get_if<std::shared_ptr<Texture>>(v) : nullptr;
  return t ? *t : nullptr;
}

void Material::SetMatrix(std::string_view property, const Matrix4x4& m) { Set(property, m); }

Matrix4x4 Material::GetMatrix(std::string_view property) const {
  const Value* v = Get(property);
  const auto* m = v ? std::get_if<Matrix4x4>(v) : nullptr;
  return m ? *m : Matrix4x4(1.0f);
}

void Material::SetColor(std::string_view property, const Color& c) { Set(property, c); }

Color Material::GetColor(std::string_view property) const {
  const Value* v = Get(property);
  const auto* c = v ? std::get_if<Color>(v) : nullptr;
  return c ? *c : Color::clear();
}

void Material::SetFloat(std::string_view property, float f) { Set(property, f); }

float Material::GetFloat(std::string_view property) const {
  const Value* v = Get(property);
  const auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : 0.0f;
}

}  // namespace platform
