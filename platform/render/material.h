#pragma once
// What a renderer draws with: a shader name and named properties (textures, matrices, colours,
// numbers). Materials are shared assets held by std::shared_ptr.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/texture.h"

namespace platform {

class Material {
 public:
  // `properties`: the names the shader declares (what HasProperty answers for).
  explicit Material(std::string shader = "Standard", std::vector<std::string> properties = {});

  std::string name;
  std::string shader;

  // Whether the shader declares the property.
  bool HasProperty(std::string_view property) const;
  // Setting stores the value whether or not the shader declares it; reading an unset property gives
  // an empty texture, the identity matrix, clear colour or 0.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetMatrix(std::string_view property, const Matrix4x4& m);
  Matrix4x4 GetMatrix(std::string_view property) const;
  void SetColor(std::string_view property, const Color& c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  // "_MainTex" and "_Color", the usual main texture and tint.
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Color color() const { return GetColor("_Color"); }
  void SetColorValue(const Color& c) { SetColor("_Color", c); }

 private:
  using Value = std::variant<std::shared_ptr<Texture>, Matrix4x4, Color, float>;
  struct Property {
    std::string name;
    Value value;
  };
  const Value* Get(std::string_view property) const;
  void Set(std::string_view property, Value v);

  std::vector<std::string> declared_;
  std::vector<Property> values_;
};

}  // namespace platform
