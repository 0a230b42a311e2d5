/*
 * Holds one paragraph in each of ten languages as compile-time data, which the font tests walk to
 * check that the default chains can draw them. The texts are UTF-8 in reading order, so a test
 * that wants drawing order converts them itself.
 */
#pragma once

#include <string_view>

namespace engine::samples {

// Paragraphs such as the consent popup shows, in reading order.
struct Sample {
    // A two-letter language code, which names the sample in a test's failure message.
    std::string_view language;
    std::string_view text;
};

// Some texts end in extra words or sentences with further accented letters and punctuation, such
// as the ß in Straße; taking them out would narrow what the font tests cover.
inline constexpr Sample kParagraphs[] = {
    {"en",
     "We use your data to show you ads that suit you and to make the game better. You can change your "
     "choice at any time in the settings."},
    {"de",
     "Wir nutzen deine Daten, um dir passende Werbung zu zeigen und das Spiel zu verbessern. Du kannst "
     "deine Wahl jederzeit in den Einstellungen ändern. Größe, Übung, Straße."},
    {"es",
     "Usamos tus datos para mostrarte anuncios adecuados y mejorar el juego. ¿Quieres cambiar tu "
     "elección? Puedes hacerlo en cualquier momento en los ajustes. ¡Año nuevo, señal!"},
    {"fr",
     "Nous utilisons vos données pour vous montrer des publicités adaptées et améliorer le jeu. Vous "
     "pouvez modifier votre choix à tout moment dans les réglages. « Très bien », dit l’élève."},
    {"pt",
     "Usamos os seus dados para mostrar anúncios adequados e melhorar o jogo. Você pode mudar a sua "
     "escolha a qualquer momento nas configurações. Ação, coração, lição."},
    {"ru",
     "Мы используем ваши данные, чтобы показывать подходящую рекламу и улучшать игру. Вы можете "
     "изменить свой выбор в любое время в настройках. Ёлка, съешь ещё."},
    {"ar", "نستخدم بياناتك لعرض إعلانات تناسبك ولتحسين اللعبة. يمكنك تغيير اختيارك في أي وقت من الإعدادات."},
    {"he",
     "אנו משתמשים בנתונים שלך כדי להציג לך מודעות מתאימות ולשפר את המשחק. אפשר לשנות את הבחירה "
     "בכל עת בהגדרות."},
    {"hi",
     "हम आपके डेटा का उपयोग आपको उपयुक्त विज्ञापन दिखाने और खेल को बेहतर बनाने के लिए करते हैं। आप "
     "सेटिंग्स में कभी भी अपनी पसंद बदल सकते हैं।"},
    {"th",
     "เราใช้ข้อมูลของคุณเพื่อแสดงโฆษณาที่เหมาะกับคุณและเพื่อปรับปรุงเกม คุณสามารถเปลี่ยนตัวเลือก"
     "ได้ทุกเมื่อในการตั้งค่า"},
};

}  // namespace engine::samples
