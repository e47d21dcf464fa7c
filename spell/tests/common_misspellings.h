#pragma once
// Misspellings people really make, each with the word meant, written for this project: letters
// the wrong way round, doubled letters typed single and single ones doubled, letters and vowels
// left out or put in, words written as they sound (a wrong first letter among them), a key beside
// the one meant, and apostrophes left out. The misspellings test and the spelling benchmark
// weigh the suggestions on them.

struct Misspelling {
    const char* typed;
    const char* meant; // in normal form
};

inline constexpr Misspelling common_misspellings[] = {
    // Letters the wrong way round, I and E among them.
    {"teh", "THE"}, {"thsi", "THIS"}, {"adn", "AND"}, {"waht", "WHAT"}, {"taht", "THAT"},
    {"hte", "THE"}, {"jsut", "JUST"}, {"becuase", "BECAUSE"}, {"freind", "FRIEND"},
    {"wierd", "WEIRD"}, {"thier", "THEIR"}, {"recieve", "RECEIVE"}, {"beleive", "BELIEVE"},
    {"acheive", "ACHIEVE"}, {"peice", "PIECE"}, {"feild", "FIELD"}, {"concieve", "CONCEIVE"},
    {"decieve", "DECEIVE"}, {"reciept", "RECEIPT"}, {"percieve", "PERCEIVE"}, {"hieght", "HEIGHT"},
    {"foriegn", "FOREIGN"}, {"nieghbor", "NEIGHBOR"}, {"wieght", "WEIGHT"}, {"theif", "THIEF"},
    {"breif", "BRIEF"}, {"yeild", "YIELD"}, {"sheild", "SHIELD"}, {"cheif", "CHIEF"},
    {"knwo", "KNOW"}, {"mkae", "MAKE"}, {"liek", "LIKE"}, {"peopel", "PEOPLE"}, {"abotu", "ABOUT"},
    {"probelm", "PROBLEM"}, {"buisness", "BUSINESS"},
    // A letter two places from where it belongs, and doubled letters typed single or doubled.
    {"tounge", "TONGUE"}, {"accomodate", "ACCOMMODATE"}, {"occured", "OCCURRED"},
    {"occurence", "OCCURRENCE"}, {"recomend", "RECOMMEND"}, {"embarass", "EMBARRASS"},
    {"tommorow", "TOMORROW"}, {"begining", "BEGINNING"}, {"comming", "COMING"}, {"untill", "UNTIL"},
    {"sucess", "SUCCESS"}, {"neccessary", "NECESSARY"}, {"adress", "ADDRESS"},
    {"agressive", "AGGRESSIVE"}, {"commitee", "COMMITTEE"}, {"dissapoint", "DISAPPOINT"},
    {"harrass", "HARASS"}, {"millenium", "MILLENNIUM"}, {"mispell", "MISSPELL"},
    {"posession", "POSSESSION"}, {"refered", "REFERRED"}, {"succesful", "SUCCESSFUL"},
    {"tatoo", "TATTOO"}, {"writting", "WRITING"},
    // Letters and vowels left out or put in, and a vowel for another.
    {"realy", "REALLY"}, {"finaly", "FINALLY"}, {"usualy", "USUALLY"}, {"allways", "ALWAYS"},
    {"arguement", "ARGUMENT"}, {"truely", "TRULY"}, {"ninty", "NINETY"},
    {"goverment", "GOVERNMENT"}, {"enviroment", "ENVIRONMENT"}, {"libary", "LIBRARY"},
    {"febuary", "FEBRUARY"}, {"probly", "PROBABLY"}, {"suprise", "SURPRISE"}, {"wich", "WHICH"},
    {"intresting", "INTERESTING"}, {"diffrent", "DIFFERENT"}, {"seperate", "SEPARATE"},
    {"temperture", "TEMPERATURE"}, {"rember", "REMEMBER"}, {"stoped", "STOPPED"},
    {"hopeing", "HOPING"}, {"writen", "WRITTEN"}, {"happend", "HAPPENED"},
    {"occassion", "OCCASION"}, {"accross", "ACROSS"}, {"excercise", "EXERCISE"},
    {"threshhold", "THRESHOLD"}, {"noticable", "NOTICEABLE"}, {"knowlege", "KNOWLEDGE"},
    {"accidently", "ACCIDENTALLY"}, {"basicly", "BASICALLY"}, {"definately", "DEFINITELY"},
    {"independant", "INDEPENDENT"}, {"existance", "EXISTENCE"}, {"apparant", "APPARENT"},
    {"calender", "CALENDAR"}, {"cemetary", "CEMETERY"}, {"grammer", "GRAMMAR"},
    {"relevent", "RELEVANT"}, {"maintainance", "MAINTENANCE"}, {"priviledge", "PRIVILEGE"},
    {"rythm", "RHYTHM"}, {"pronounciation", "PRONUNCIATION"}, {"questionaire", "QUESTIONNAIRE"},
    {"rediculous", "RIDICULOUS"}, {"speach", "SPEECH"}, {"strenght", "STRENGTH"},
    {"tendancy", "TENDENCY"}, {"unfortunatly", "UNFORTUNATELY"}, {"vegtable", "VEGETABLE"},
    {"visable", "VISIBLE"}, {"wensday", "WEDNESDAY"}, {"yatch", "YACHT"}, {"aquire", "ACQUIRE"},
    {"amature", "AMATEUR"}, {"beautifull", "BEAUTIFUL"}, {"beutiful", "BEAUTIFUL"},
    {"bizzare", "BIZARRE"}, {"catagory", "CATEGORY"}, {"collegue", "COLLEAGUE"},
    {"concious", "CONSCIOUS"}, {"dilema", "DILEMMA"}, {"equiptment", "EQUIPMENT"},
    {"exagerate", "EXAGGERATE"}, {"facinating", "FASCINATING"}, {"foward", "FORWARD"},
    {"fourty", "FORTY"}, {"garentee", "GUARANTEE"}, {"gaurd", "GUARD"}, {"heirarchy", "HIERARCHY"},
    {"humerous", "HUMOROUS"}, {"imediately", "IMMEDIATELY"}, {"inteligence", "INTELLIGENCE"},
    {"jewelery", "JEWELRY"}, {"kernal", "KERNEL"}, {"liason", "LIAISON"},
    {"mischievious", "MISCHIEVOUS"}, {"neice", "NIECE"}, {"oppurtunity", "OPPORTUNITY"},
    {"paralel", "PARALLEL"}, {"parliment", "PARLIAMENT"}, {"potatos", "POTATOES"},
    {"remeber", "REMEMBER"}, {"secratary", "SECRETARY"}, {"sentance", "SENTENCE"},
    {"shedule", "SCHEDULE"}, {"similiar", "SIMILAR"}, {"sincerly", "SINCERELY"},
    {"twelth", "TWELFTH"}, {"vacume", "VACUUM"}, {"wherabouts", "WHEREABOUTS"},
    // Written as they sound, a wrong first letter among them.
    {"fone", "PHONE"}, {"fotograph", "PHOTOGRAPH"}, {"filosophy", "PHILOSOPHY"},
    {"skool", "SCHOOL"}, {"enuff", "ENOUGH"}, {"kemistry", "CHEMISTRY"}, {"karacter", "CHARACTER"},
    {"exept", "EXCEPT"}, {"sertain", "CERTAIN"}, {"sircle", "CIRCLE"}, {"sity", "CITY"},
    {"fysics", "PHYSICS"}, {"anser", "ANSWER"}, {"rong", "WRONG"}, {"nife", "KNIFE"},
    {"gost", "GHOST"}, {"sissors", "SCISSORS"}, {"sience", "SCIENCE"}, {"elefant", "ELEPHANT"},
    {"telefone", "TELEPHONE"}, {"alfabet", "ALPHABET"}, {"nefew", "NEPHEW"}, {"jenius", "GENIUS"},
    {"kwestion", "QUESTION"}, {"kwality", "QUALITY"}, {"lissen", "LISTEN"}, {"colum", "COLUMN"},
    {"autum", "AUTUMN"}, {"dout", "DOUBT"},
    // Then more of both.
    {"shugar", "SUGAR"},
    // A key beside the one meant.
    {"thw", "THE"}, {"tje", "THE"}, {"rhe", "THE"}, {"ehen", "WHEN"}, {"bery", "VERY"},
    {"qhat", "WHAT"}, {"gello", "HELLO"}, {"hwllo", "HELLO"}, {"grwat", "GREAT"},
    {"ecery", "EVERY"}, {"wprk", "WORK"}, {"abput", "ABOUT"}, {"yime", "TIME"}, {"mobey", "MONEY"},
    {"ciuld", "COULD"}, {"shpuld", "SHOULD"}, {"wiuld", "WOULD"}, {"somrthing", "SOMETHING"},
    {"peoplr", "PEOPLE"},
    // Apostrophes left out.
    {"didnt", "DIDN'T"}, {"doesnt", "DOESN'T"}, {"isnt", "ISN'T"}, {"wasnt", "WASN'T"},
    {"couldnt", "COULDN'T"}, {"theyre", "THEY'RE"}, {"youre", "YOU'RE"}, {"thats", "THAT'S"},
    // Sounds, and the last of the rest.
    {"sergent", "SERGEANT"}, {"tonite", "TONIGHT"}, {"laff", "LAUGH"}, {"senter", "CENTER"},
    {"rekord", "RECORD"}, {"grafic", "GRAPHIC"}, {"dolfin", "DOLPHIN"}, {"fenomenon", "PHENOMENON"},
    {"jentle", "GENTLE"}, {"kwiet", "QUIET"}, {"shud", "SHOULD"}, {"kould", "COULD"},
    {"wat", "WHAT"}, {"dont", "DON'T"}, {"wouldnt", "WOULDN'T"}, {"shouldnt", "SHOULDN'T"},
    {"hasnt", "HASN'T"}, {"arent", "AREN'T"}, {"youve", "YOU'VE"}, {"theyll", "THEY'LL"},
};

