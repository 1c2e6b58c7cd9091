/*
 * Makes the objects of an answer gate as templates: each pairs a name with a function that builds
 * a new object in the scene it is given and returns its root. The gate scripts on those objects
 * get references to the pictures, labels and lines made beside them, so that they can change them
 * later. A row starts out empty and only carries the templates for its boxes, letter blocks and
 * bursts.
 */
#include "setup/GateTemplates.h"

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "gates/lettreBlock.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/lifetime.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "setup/Clips.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

Template BoxTemplate() {
  return {
      "Box", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("Box");
        o.tag = "blockNumber";
        o.AddComponent<RectTransform>().sizeDelta = {200, 200};
        Box& box = o.AddComponent<Box>();
        Image& img = o.AddComponent<Image>();
        img.sprite = {"box"};
        img.raycastTarget = false;
        box.img = img;

        GameObject& text = scene.CreateObject("Text", &o.transform());
        text.AddComponent<RectTransform>().Stretch();
        box.label = text.AddComponent<Label>();

        Image& eye = MakeImage(scene, "Eye", o.transform(), {1, 1}, {-34, -34}, {64, 64}, "eye_marker");
        eye.SetEnabled(false);
        box.eyeImg = eye;

        o.AddComponent<BoxCollider2D>();
        Animator& anim = o.AddComponent<Animator>();
        AnimState solved = clips::Burst("CorrectSolution", "", 1, 1.3f, 0.45f);
        // Copies the keys of the burst's last track, which is taken to be its fade, so that number
        // and box vanish in step. A track added before this line would be copied instead.
        solved.tracks.push_back({text, AnimProperty::Alpha, solved.tracks.back().keys});  // the number too
        anim.AddState(std::move(solved));
        return o;
      }};
}

Template LetterBlockTemplate() {
  return {"LetterBlock", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("LetterBlock");
            o.tag = "lettre";
            o.AddComponent<RectTransform>().sizeDelta = {200, 200};
            lettreBlock& letter = o.AddComponent<lettreBlock>();
            Image& face =
                MakeImage(scene, "Face", o.transform(), {0.5f, 0.5f}, {0, 0}, {200, 200}, "letter_block");
            face.raycastTarget = false;
            // Replaces the fixed 200 by 200, so that the face fills the block even when a grid
            // gives it another size.
            face.GetComponent<RectTransform>()->Stretch();
            letter.img = face;

            GameObject& text = scene.CreateObject("Text", &o.transform());
            text.AddComponent<RectTransform>().Stretch();
            Label& label = text.AddComponent<Label>();
            label.color = look::kNight;
            letter.label = label;

            // Its points are in grid steps of twice the distance between two blocks.
            GameObject& lineObject = scene.CreateObject("Line", &o.transform());
            lineObject.transform().SetLocalScale({0.5f, 0.5f});
            LineRenderer& line = lineObject.AddComponent<LineRenderer>();
            // Points are read in this object's own space, so the half scale above applies to them:
            // a point at 2 lands 1 from the block's middle.
            line.useWorldSpace = false;
            line.material = {"letter_line", {"letter_line"}, look::kLetterLine};
            line.startWidth = line.endWidth = 0.22f;
            line.sortingOrder = 1;  // over the grid, under the ship
            letter.line = line;

            o.AddComponent<BoxCollider2D>();
            Animator& anim = o.AddComponent<Animator>();
            // A passed key pops and stays pressed down, under the line.
            AnimState passed = clips::Pulse("CorrectLettre", face.gameObject(), 1.12f, 0.3f);
            // Must come before the alpha track is added: back() is still the face's scale track
            // here, so the letter grows by the same keys. The fade that follows is for the face
            // alone and leaves the letter at full strength.
            passed.tracks.push_back({text, AnimProperty::Scale, passed.tracks.back().keys});
            passed.tracks.push_back({face.gameObject(), AnimProperty::Alpha, {{0, 1}, {0.3f, 0.55f}}});
            AudioSource& audio = o.AddComponent<AudioSource>();
            // The sound setting is read when the event fires, so switching it off also silences
            // blocks already made.
            passed.events.push_back({0, [source = Ref<AudioSource>(audio)] {
                                       if (UIManager::isSfxOn && source) source->PlayOneShot({"letter"});
                                     }});
            anim.AddState(std::move(passed));
            return o;
          }};
}

Template RowTemplate() {
  return {"Row", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Row");
            o.tag = "blocks";
            o.AddComponent<RectTransform>().sizeDelta = {look::kReferenceWidth, 480};
            o.AddComponent<GridLayoutGroup>();
            // One body for the whole row: the boxes and letter blocks bring colliders but no body
            // of their own.
            o.AddComponent<Rigidbody2D>();
            Blocks& blocks = o.AddComponent<Blocks>();
            blocks.block = BoxTemplate();
            blocks.letterBlock = LetterBlockTemplate();
            blocks.darkNumberInk = look::kNight;
            blocks.faceShade = 0.75f;  // box.svg's face runs from 0.8 at the top to 0.7 at the bottom
            blocks.falseLetterExplostionAnimation = BurstTemplate();
            blocks.falseAllLettersExplostionAnimation = BurstTemplate();
            return o;
          }};
}

Template BannerTemplate() {
  return {"EquationBanner", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("EquationBanner");
            o.AddComponent<RectTransform>().sizeDelta = {640, 210};
            Image& back = o.AddComponent<Image>();
            back.sprite = {"banner"};
            back.raycastTarget = false;
            o.AddComponent<Rigidbody2D>();
            EquationBlock& eq = o.AddComponent<EquationBlock>();
            GameObject& text = scene.CreateObject("Text", &o.transform());
            text.AddComponent<RectTransform>().Stretch();
            Label& label = text.AddComponent<Label>();
            label.fontSize = 130;
            eq.text = label;
            return o;
          }};
}

Template BurstTemplate(const char* picture, float size) {
  // The picture's name is captured as a pointer, not copied, so the string must outlive the
  // template, as a literal does.
  return {picture, [picture, size](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("Burst");
            SpriteRenderer& sprite = o.AddComponent<SpriteRenderer>();
            sprite.sprite = {picture};
            sprite.size = {size, size};
            sprite.sortingOrder = 20;
            Animator& anim = o.AddComponent<Animator>();
            anim.AddState(clips::Burst("Burst", "", 0.3f, 1.4f, 0.5f));
            // Plays without being asked once the object is made; boxes and letter blocks set no
            // default state and wait for theirs to be played.
            anim.defaultState = "Burst";
            o.AddComponent<Lifetime>().seconds = 3;  // an effect that ends by itself
            return o;
          }};
}
