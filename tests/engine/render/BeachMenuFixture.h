// A stand-in for the beach location's menu, built from the engine's own components: sand, sea, a boardwalk,
// four houses, palms, a parasol, people, the seagull on its post, a sign in 3D text, a guide line, sea
// sparkles, a post-processing volume, and the menu's canvas (title, coins, a level bar, a play button, a
// greyed shop button, the joystick). The render tests look at it and bench_render times it.
#pragma once

namespace sg {

// Holds a whole scene as one JSON raw string, which the compiler does not check, so a slip in it
// shows up only when the text is parsed. Child positions are relative to their parent, and sizes
// and positions must change together: the coral walls, 4.4 high around y 2.2, reach 4.4, while
// their roof, 2.6 high around 5.6, starts at 4.3 and leaves no gap. Sand 70 deep around z 0 ends
// at 35, where the sea, 120 deep around 95, begins. Names such as Palm, Person and Walls repeat,
// so a name alone may not single out one object.
inline constexpr const char* kBeachMenuFixture = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 8.5, -19], "rotation": [19, 0, 0], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 50, "backgroundColor": [0.45, 0.74, 0.95]}},
    {"type": "PostProcessVolume", "fields": {"focusDistance": 20, "aperture": 8, "focalLength": 35,
                                             "vignetteSmoothness": 0.4, "vignetteIntensity": 0.3}}]},
  {"name": "Sun", "rotation": [48, -35, 0], "components": [
    {"type": "Light", "fields": {"color": [1, 0.96, 0.88], "intensity": 1}}]},

  {"name": "Sand", "position": [0, 0, 0], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [160, 1, 70], "materials": [{"color": "#f3d9a4"}]}}]},
  {"name": "Sea", "position": [0, -0.15, 95], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "plane", "meshSize": [160, 1, 120], "materials": [{"color": "#2fa6d8"}]}}]},
  {"name": "Boardwalk", "position": [0, 0.1, 3], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "box", "meshSize": [40, 0.2, 3], "materials": [{"color": "#b9825a"}]}}]},

  {"name": "House Coral", "position": [-10, 0, 17], "rotation": [0, 12, 0], "children": [
    {"name": "Walls", "position": [0, 2.2, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [4.5, 4.4, 4.5], "materials": [{"color": "#ff8a65"}]}}]},
    {"name": "Roof", "position": [0, 5.6, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cone", "meshSize": [6.4, 2.6, 6.4], "materials": [{"color": "#8d4e3c"}]}}]},
    {"name": "Door", "position": [0, 1.0, -2.26], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1.1, 2.0, 0.1], "materials": [{"color": "#5d4037"}]}}]},
    {"name": "Window", "position": [1.3, 3.0, -2.26], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [0.9, 0.9, 0.1], "materials": [{"color": "#cfefff"}]}}]}]},
  {"name": "House Mint", "position": [-3.5, 0, 21], "children": [
    {"name": "Walls", "position": [0, 3, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [5, 6, 4.5], "materials": [{"color": "#80d8b4"}]}}]},
    {"name": "Roof", "position": [0, 6.4, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [5.6, 0.8, 5.1], "materials": [{"color": "#fafafa"}]}}]},
    {"name": "Sign", "position": [0, 4.6, -2.3], "components": [
      {"type": "TextMesh", "fields": {"text": "SNACKS", "characterSize": 1.1, "color": "#d84315"}}]}]},
  {"name": "House Yellow", "position": [4, 0, 20], "rotation": [0, -8, 0], "children": [
    {"name": "Walls", "position": [0, 2.5, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [4.5, 5, 4.5], "materials": [{"color": "#ffd54f"}]}}]},
    {"name": "Roof", "position": [0, 6.2, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cone", "meshSize": [6.2, 2.4, 6.2], "materials": [{"color": "#3f7fbf"}]}}]}]},
  {"name": "House Lilac", "position": [11, 0, 16], "rotation": [0, -20, 0], "children": [
    {"name": "Walls", "position": [0, 1.8, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [4, 3.6, 4], "materials": [{"color": "#b39ddb"}]}}]},
    {"name": "Roof", "position": [0, 4.6, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cone", "meshSize": [5.6, 2.0, 5.6], "materials": [{"color": "#ef5350"}]}}]}]},

  {"name": "Palm", "position": [-5.5, 0, 4], "children": [
    {"name": "Trunk", "position": [0, 2.5, 0], "rotation": [0, 0, 6], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "meshSize": [0.45, 5, 0.45], "materials": [{"color": "#8d6e63"}]}}]},
    {"name": "Leaves", "position": [-0.3, 5.2, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [3.6, 1.1, 3.6], "materials": [{"color": "#43a047"}]}}]}]},
  {"name": "Palm", "position": [7, 0, 5], "children": [
    {"name": "Trunk", "position": [0, 2.2, 0], "rotation": [0, 0, -5], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "meshSize": [0.4, 4.4, 0.4], "materials": [{"color": "#8d6e63"}]}}]},
    {"name": "Leaves", "position": [0.2, 4.6, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [3.2, 1.0, 3.2], "materials": [{"color": "#66bb6a"}]}}]}]},
  {"name": "Parasol", "position": [3.5, 0, -1], "children": [
    {"name": "Pole", "position": [0, 1.2, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "meshSize": [0.1, 2.4, 0.1], "materials": [{"color": "#eeeeee"}]}}]},
    {"name": "Canopy", "position": [0, 2.5, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cone", "meshSize": [3, 0.8, 3], "materials": [{"color": "#e53935"}]}}]},
    {"name": "Towel", "position": [0.6, 0.03, -1.6], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [1.2, 0.04, 2.2], "materials": [{"color": "#29b6f6"}]}}]}]},

  {"name": "Person", "position": [-2.5, 0, 1], "children": [
    {"name": "Body", "position": [0, 0.8, 0], "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"mesh": "capsule", "meshSize": [0.6, 1.6, 0.5], "materials": [{"color": "#1e88e5"}]}}]},
    {"name": "Head", "position": [0, 1.85, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.5, 0.55, 0.5], "materials": [{"color": "#f1c27d"}]}}]}]},
  {"name": "Person", "position": [5, 0, 2], "children": [
    {"name": "Body", "position": [0, 0.75, 0], "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"mesh": "capsule", "meshSize": [0.6, 1.5, 0.5], "materials": [{"color": "#fdd835"}]}}]},
    {"name": "Head", "position": [0, 1.75, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.5, 0.55, 0.5], "materials": [{"color": "#8d5524"}]}}]}]},

  {"name": "Post", "position": [0, 0.9, -6], "components": [
    {"type": "MeshRenderer", "fields": {"mesh": "cylinder", "meshSize": [0.5, 1.8, 0.5], "materials": [{"color": "#795548"}]}}]},
  {"name": "Seagull", "position": [0, 2.45, -6], "rotation": [0, 200, 0], "children": [
    {"name": "Body", "components": [
      {"type": "SkinnedMeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.8, 0.75, 1.3], "materials": [{"color": "#ffffff"}]}}]},
    {"name": "Head", "position": [0, 0.5, 0.55], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.55, 0.55, 0.55], "materials": [{"color": "#ffffff"}]}}]},
    {"name": "Beak", "position": [0, 0.45, 0.95], "rotation": [90, 0, 0], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "cone", "meshSize": [0.18, 0.4, 0.14], "materials": [{"color": "#ffa000"}]}}]},
    {"name": "Eye L", "position": [-0.17, 0.6, 0.75], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.09, 0.09, 0.09], "materials": [{"color": "#212121"}]}}]},
    {"name": "Eye R", "position": [0.17, 0.6, 0.75], "components": [
      {"type": "MeshRenderer", "fields": {"mesh": "sphere", "meshSize": [0.09, 0.09, 0.09], "materials": [{"color": "#212121"}]}}]},
    {"name": "Wing L", "position": [-0.42, 0.05, -0.05], "rotation": [0, 0, -18], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [0.12, 0.5, 1.0], "materials": [{"color": "#9e9e9e"}]}}]},
    {"name": "Wing R", "position": [0.42, 0.05, -0.05], "rotation": [0, 0, 18], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [0.12, 0.5, 1.0], "materials": [{"color": "#9e9e9e"}]}}]},
    {"name": "Tail", "position": [0, 0.05, -0.7], "rotation": [-15, 0, 0], "components": [
      {"type": "MeshRenderer", "fields": {"meshSize": [0.45, 0.1, 0.45], "materials": [{"color": "#424242"}]}}]}]},

  {"name": "Guide", "components": [
    {"type": "LineRenderer", "fields": {"positions": [[0, 3, -6], [1.5, 4.2, -3], [3, 4.6, 0], [4.5, 4.2, 3], [6, 3, 6]],
                                        "startWidth": 0.25, "endWidth": 0.08, "material": {"color": [1, 1, 1, 0.8]}}}]},
  {"name": "Sparkles", "position": [0, 0.3, 45], "components": [
    {"type": "ParticleSystem", "fields": {"shape": "sphere", "shapeRadius": 12, "startSpeed": 0.3, "startLifetime": 1.5,
                                          "startSize": 0.35, "emissionRate": 30, "startColor": [1, 1, 1, 0.9],
                                          "simulateInWorldSpace": true}}]},

  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Top Bar", "components": [
      {"type": "UiRect", "fields": {"size": [1080, 170], "anchor": [0.5, 1], "pivot": [0.5, 1]}},
      {"type": "Image", "fields": {"color": [0.05, 0.15, 0.3, 0.45]}}], "children": [
      {"name": "Coin", "position": [70, -85, 0], "components": [
        {"type": "UiRect", "fields": {"size": [84, 84], "anchor": [0, 1]}},
        {"type": "Image", "fields": {"color": "#ffc107", "fillMethod": "Radial", "fillAmount": 1}}]},
      {"name": "Coins", "position": [300, -85, 0], "components": [
        {"type": "UiRect", "fields": {"size": [360, 90], "anchor": [0, 1]}},
        {"type": "Text", "fields": {"text": "1,250", "fontSize": 64, "alignment": [0, 0.5]}}]},
      {"name": "Day", "position": [-40, -85, 0], "components": [
        {"type": "UiRect", "fields": {"size": [420, 90], "anchor": [1, 1], "pivot": [1, 0.5]}},
        {"type": "Text", "fields": {"text": "Day 3 · Week 1", "fontSize": 54, "alignment": [1, 0.5]}}]}]},
    {"name": "Title", "position": [0, 600, 0], "components": [
      {"type": "UiRect", "fields": {"size": [1000, 200]}},
      {"type": "Text", "fields": {"text": "Seagull Days", "fontSize": 150, "color": "#ffffff"}}]},
    {"name": "Level Bar", "position": [0, 420, 0], "components": [
      {"type": "UiRect", "fields": {"size": [700, 56]}},
      {"type": "Image", "fields": {"color": [0, 0, 0, 0.35]}}], "children": [
      {"name": "Fill", "components": [
        {"type": "UiRect", "fields": {"size": [680, 40]}},
        {"type": "Image", "fields": {"color": "#7cd64a", "fillMethod": "Horizontal", "fillAmount": 0.62}}]},
      {"name": "Level", "position": [0, 70, 0], "components": [
        {"type": "UiRect", "fields": {"size": [700, 70]}},
        {"type": "Text", "fields": {"text": "Credibility level 2", "fontSize": 46}}]}]},
    {"name": "Play", "position": [0, -560, 0], "components": [
      {"type": "UiRect", "fields": {"size": [560, 170]}},
      {"type": "Image", "fields": {"color": "#ff9800"}},
      {"type": "Button"}], "children": [
      {"name": "Label", "components": [
        {"type": "UiRect", "fields": {"size": [560, 170]}},
        {"type": "Text", "fields": {"text": "PLAY", "fontSize": 96}}]}]},
    {"name": "Shop", "position": [0, -760, 0], "components": [
      {"type": "UiRect", "fields": {"size": [400, 130]}},
      {"type": "Image", "fields": {"color": "#26a69a"}},
      {"type": "Button", "fields": {"interactable": false}}], "children": [
      {"name": "Label", "components": [
        {"type": "UiRect", "fields": {"size": [400, 130]}},
        {"type": "Text", "fields": {"text": "SHOP", "fontSize": 64}}]}]},
    {"name": "Joystick", "position": [-330, -560, 0], "components": [
      {"type": "UiRect", "fields": {"size": [360, 360]}},
      {"type": "Joystick"}], "children": [
      {"name": "Background", "components": [
        {"type": "UiRect", "fields": {"size": [220, 220]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0.8]}}], "children": [
        {"name": "Handle", "components": [
          {"type": "UiRect", "fields": {"size": [100, 100]}},
          {"type": "Image", "fields": {"color": [1, 1, 1, 0.95]}}]}]}]}
  ]}
]})";

}  // namespace sg
