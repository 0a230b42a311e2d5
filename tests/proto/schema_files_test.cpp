// The schemas as the descriptor pool holds them: every file with its package, imports and declarations in order,
// every method path, the names that look like typos but are the servers' own, and the types that share a layout.

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;

// The pool of the descriptors compiled into this program. It knows a schema if its generated code
// is linked in, so a lookup that returns null can mean a file left out of the build as well as a
// wrong name.
const DescriptorPool& Pool() {
    return *DescriptorPool::generated_pool();
}

// Turns a list that a descriptor offers as a count and an index function into one string for
// comparison. Both arguments are callables: container(i) gives the element and name(element) its
// text. Two messages, GameConfig and Config, become "GameConfig Config". As the order is part of
// the string, swapped declarations fail just as missing ones do.
template <class Container, class Name>
std::string Join(int count, Container container, Name name) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        // The blank goes before every element but the first, so there is none at the end to upset
        // the comparison, and a count of zero gives an empty string.
        if (i > 0) joined += ' ';
        joined += name(container(i));
    }
    return joined;
}

// One row of the table below: what a file must declare. The lists are written just as Join()
// builds them, with single blanks and in declaration order.
struct SchemaFile {
    // The path is the name under which the file is registered in the pool and by which others
    // import it, so it is compared as text and not looked up on disk.
    std::string_view path, package, imports, messages, enums;
};

// Declaration order matters: messages, enumerations and services are found by their position in the file.
constexpr SchemaFile kFiles[] = {
    {"gameconfig/config/v6/services/config.proto", "gameconfig.v6.config.services",
     "gameconfig/config/v6/resources/config.proto", "GetConfigRequest", ""},
    {"gameconfig/config/v6/resources/config.proto", "gameconfig.v6.config.resources",
     "gameconfig/stepback/v2/resources/config.proto gameconfig/config/v3/resources/optin.proto "
     "gameconfig/config/v3/resources/gdpr.proto gameconfig/config/v6/resources/kavash.proto",
     "GameConfig Config", ""},
    {"gameconfig/config/v6/resources/kavash.proto", "gameconfig.v6.config.resources", "", "Threshold", ""},
    {"gameconfig/stepback/v2/resources/config.proto", "gameconfig.v2.stepback.resources", "", "Config CPMThreshold",
     ""},
    {"gameconfig/config/v3/resources/optin.proto", "gameconfig.v3.config.resources", "",
     "DataButton DataExtra Data OptinConfig OptinText Optin", ""},
    {"gameconfig/config/v3/resources/gdpr.proto", "gameconfig.v3.config.resources", "",
     "Localization Consent History ConsentResponse", ""},
    {"gameconfig/postinit/v2/services/postinit.proto", "gameconfig.v2.postinit.services", "",
     "PostInitRequest Nothing GetConversionValueRequest ConversionValue", ""},
    {"gameconfig/country/v1/country.proto", "gameconfig.v1.country.services", "", "FindMeRequest FindMeResponse", ""},
    {"gameconfig/exchange/v1/exchange.proto", "gameconfig.v1.exchange.services", "", "ConvertRequest ConvertResponse",
     ""},
    {"gameconfig/gdpr/v1/services/gdpr.proto", "gameconfig.v1.gdpr.services", "", "GiveConsentRequest Nothing", ""},
    {"gameconfig/crosspromo/v1/services/promo.proto", "gameconfig.v1.crosspromo.services", "",
     "GetAdRequest GetAdResponse", ""},
    {"analytics/analytics.proto", "analyticspb", "",
     "Device AppInfo InstallAttribution Location Event Events EventResponse", ""},
    {"event/v1/event.proto", "event.v1", "",
     "ReceiverNetwork ReceiverMetadata ParameterValue TargetParameterValue EventConfig EventConfigSet Segment "
     "CustomerData EventMetadata Identifier Condition",
     "ChainOperator Platform OccurrenceType CalculationAggregator ReceiverNetworkType ReceiverInterval EventType "
     "LevelConditionOperator"},
    {"event/v1/info.proto", "event.v1", "", "LevelEventInfo RevenueEventInfo EventInfo", ""},
    {"event/v1/client.proto", "event.v1", "event/v1/event.proto",
     "GetSegmentsRequest GetSegmentsResponse DispatchEventRequest ClientEvent DispatchEventResponse TriggerRequest "
     "TriggerResponse",
     ""},
    {"event/v1/domain.proto", "event.v1", "event/v1/event.proto", "Model", ""},
    {"event/v1/interceptor.proto", "event.v1", "event/v1/event.proto", "InterceptorBoundedContext", ""},
    {"event/v1/view.proto", "event.v1", "event/v1/event.proto",
     "CreateSegmentRequest CreateSegmentResponse UpdateSegmentRequest UpdateSegmentResponse DisableSegmentOperation "
     "EnableSegmentOperation AddReceiverNetworkOperation DeleteReceiverNetworkOperation ListSegmentsRequest "
     "ListSegmentsResponse ListSegmentsByBundleIdRequest ListSegmentsByBundleIdResponse",
     ""},
    {"event/v1/schedule.proto", "event.v1", "event/v1/event.proto", "ScheduleRequest ScheduleResponse", ""},
    {"gameconfig/stepback/v1/resources/config.proto", "gameconfig.v1.stepback.resources", "", "Config CPMThreshold",
     ""},
    {"gameconfig/stepback/v1/services/config_service.proto", "gameconfig.v1.stepback.services",
     "gameconfig/stepback/v1/resources/config.proto",
     "GetStepbackConfigRequest GetStepbackConfigResponse CreateStepbackConfigRequest CreateStepbackConfigResponse", ""},
    {"gameconfig/stepback/v2/services/config_service.proto", "gameconfig.v2.stepback.services",
     "gameconfig/stepback/v2/resources/config.proto",
     "GetStepbackConfigRequest GetStepbackConfigResponse CreateStepbackConfigRequest CreateStepbackConfigResponse", ""},
    {"gameconfig/postinit/v1/services/postinit.proto", "gameconfig.v1.postinit.services", "",
     "PostInitRequest Nothing GetConversionValueRequest ConversionValue", ""},
    {"gameconfig/config/v3/resources/config.proto", "gameconfig.v3.config.resources",
     "gameconfig/stepback/v1/resources/config.proto gameconfig/config/v3/resources/optin.proto "
     "gameconfig/config/v3/resources/gdpr.proto",
     "GameConfig Config", ""},
    {"gameconfig/config/v3/services/config.proto", "gameconfig.v3.config.services",
     "gameconfig/config/v3/resources/config.proto", "GetConfigRequest", ""},
    {"gameconfig/config/v4/resources/config.proto", "gameconfig.v4.config.resources",
     "gameconfig/stepback/v2/resources/config.proto gameconfig/config/v3/resources/optin.proto "
     "gameconfig/config/v3/resources/gdpr.proto",
     "GameConfig Config", ""},
    {"gameconfig/config/v4/services/config.proto", "gameconfig.v4.config.services",
     "gameconfig/config/v4/resources/config.proto", "GetConfigRequest", ""},
    {"gameconfig/config/v5/resources/kavash.proto", "gameconfig.v5.config.resources", "", "Threshold", ""},
    {"gameconfig/config/v5/resources/config.proto", "gameconfig.v5.config.resources",
     "gameconfig/stepback/v2/resources/config.proto gameconfig/config/v3/resources/optin.proto "
     "gameconfig/config/v3/resources/gdpr.proto gameconfig/config/v5/resources/kavash.proto",
     "GameConfig Config", ""},
    {"gameconfig/config/v5/services/config.proto", "gameconfig.v5.config.services",
     "gameconfig/config/v5/resources/config.proto", "GetConfigRequest", ""},
    {"type/platform.proto", "type", "", "", "Platform"},
    {"types/ad_unit.proto", "types", "", "", "AdUnit"},
    {"types/network.proto", "types", "", "", "Network"},
    {"dorrit/v1/enums/country_codes.proto", "dorrit.v1.enums", "", "", "CountryCode"},
    {"vantor/v1/resources/app.proto", "lumo.vantor.proto.v1.resources", "dorrit/v1/enums/country_codes.proto",
     "Adjust Adwords IronSource Facebook MoPub MoPubAdUnit Bigquery Quorvel Bexari AdMob Fyber Ogury TikTok Unity "
     "Vungle Applovin SearchAds Tapjoy Mintegral Verizon LTV Gitlab Cloudbuild Platform App AppWithVersions Apps",
     ""},
    {"vantor/v1/services/app.proto", "lumo.vantor.proto.v1.services", "vantor/v1/resources/app.proto",
     "GetAppRequest GetAppAllRequest CreateAppRequest MutateAppRequest MutateAppResponse CreateAppResponse", ""},
    {"vantor/v1/resources/cloudbuild.proto", "lumo.vantor.proto.v1.resources", "",
     "CloudbuildAppleAccount CloudbuildAppleAccounts CloudbuildUnityVersion", ""},
    {"vantor/v1/services/cloudbuild.proto", "lumo.vantor.proto.v1.services", "vantor/v1/resources/cloudbuild.proto",
     "GetAppleAccountsRequest GetUnityVersionsRequest GetCloudbuildYAMLRequest CloudbuildYAMLResponse", ""},
    {"app/v1/app.proto", "app.v1", "types/network.proto types/ad_unit.proto type/platform.proto",
     "GetAppNamesRequest GetAppStoreIDsRequest GetAppUANetworkIDsRequest GetAppMonetizationNetworkIDsRequest "
     "GetAppAdUnitsRequest GetAppRequest CreateAppRequest PutAppRequest PutUAIDRequest PutMonetizationIDRequest "
     "PutAppStoreIDRequest PutAppAdUnitRequest AppName AppNetworkID AppStoreID AppAdUnit GetAppNamesResponse "
     "GetAppResponse GetAppUANetworkIDsResponse GetAppMonetizationNetworkIDsResponse GetAppStoreIDsResponse "
     "GetAppAdUnitsResponse CreateAppResponse PutAppResponse PutUAIDResponse PutMonetizationIDResponse "
     "PutAppStoreIDResponse PutAppAdUnitResponse",
     ""},
    {"game/v1/enums/status.proto", "okapo.game.v1.store.enums", "", "", "Status DataSourceType"},
    {"game/v1/resources/store.proto", "okapo.game.v1.store.resources", "game/v1/enums/status.proto",
     "Document GetDocumentRequest GetDocumentResponse SetDocumentRequest SetDocumentResponse DeleteDocumentRequest "
     "DeleteDocumentResponse SetFacebookIDRequest SetFacebookIDResponse SetAppleIDRequest SetAppleIDResponse "
     "GetByAppleIDRequest GetByAppleIDResponse GetByFacebookIDRequest GetByFacebookIDResponse GetAllIDsRequest "
     "GetAllIDsResponse SetAllIDsRequest SetAllIDsResponse DeleteAllIDsRequest DeleteAllIDsResponse",
     ""},
    {"game/v1/services/store.proto", "okapo.game.v1.store.services", "game/v1/resources/store.proto", "", ""},
    {"game/v1/services/currency.proto", "okapo.game.v1.store.services", "game/v1/enums/status.proto",
     "GetPendingTransactionsRequest PendingTransactionsResponse PendingTransaction SubmitTransactionRequest "
     "SubmitTransactionsResponse AcknowledgeTransactionRequest AcknowledgeTransactionResponse",
     ""},
    {"game/v1/services/time.proto", "okapo.game.v1.time.services", "", "Nothing Time", ""},
};

// Goes from the table to the pool. A schema in the pool that has no row is not noticed here, so a
// new file needs a row of its own and a new total below.
TEST(SchemaFiles, EachFileHasItsPackageImportsAndDeclarations) {
    // Keeps the table itself whole: a row deleted by mistake would otherwise just mean fewer
    // checks. The method test also adds up its services and methods over these rows.
    EXPECT_EQ(std::size(kFiles), 44u);
    for (const auto& expected : kFiles) {
        // Puts the path into each failure message of this round, since the checks below would
        // otherwise not say which row they belong to.
        SCOPED_TRACE(expected.path);
        auto* file = Pool().FindFileByName(std::string(expected.path));
        // An assertion and not an expectation, because the lines below use the pointer. It ends
        // the whole test, so rows after a missing file are not checked in that run.
        ASSERT_NE(file, nullptr);
        // The syntax is part of the contract: under proto2 rules the same declarations would
        // differ in how absent fields and unknown enumeration values are treated.
        EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
        // The package is the front part of each full name in the file and of the method paths on
        // the wire, and it need not follow the folder: gameconfig/config/v6/services holds
        // gameconfig.v6.config.services.
        EXPECT_EQ(file->package(), expected.package);
        // Direct imports, by the path each one is registered under. An import that has moved shows
        // up here even if its types kept their names.
        EXPECT_EQ(Join(
                      file->dependency_count(), [&](int i) { return file->dependency(i); },
                      [](auto* import) { return import->name(); }),
                  expected.imports);
        // Top-level messages alone are listed. A nested type, such as the entry type
        // Platform.IronSourceEntry that a later test meets, has no place in this list.
        EXPECT_EQ(Join(
                      file->message_type_count(), [&](int i) { return file->message_type(i); },
                      [](auto* message) { return message->name(); }),
                  expected.messages);
        // Top-level enumerations, by name and order; their values are checked in a test of their
        // own.
        EXPECT_EQ(Join(
                      file->enum_type_count(), [&](int i) { return file->enum_type(i); },
                      [](auto* enumeration) { return enumeration->name(); }),
                  expected.enums);
    }
}

// One row for a remote call. The text is all literals, so the views stay valid for the life of the
// program.
struct Method {
    // The path has the form "/package.Service/Method". The two types are full names without a
    // leading dot, as full_name() returns them.
    std::string_view path, request, response;
};

// Every method of every service, in declaration order; the path is what goes on the wire.
constexpr Method kMethods[] = {
    {"/gameconfig.v6.config.services.ConfigService/Get", "gameconfig.v6.config.services.GetConfigRequest",
     "gameconfig.v6.config.resources.Config"},
    {"/gameconfig.v2.postinit.services.PostInitService/PostInit", "gameconfig.v2.postinit.services.PostInitRequest",
     "gameconfig.v2.postinit.services.Nothing"},
    {"/gameconfig.v2.postinit.services.PostInitService/GetConversionValue",
     "gameconfig.v2.postinit.services.GetConversionValueRequest", "gameconfig.v2.postinit.services.ConversionValue"},
    {"/gameconfig.v1.country.services.CountryService/FindMe", "gameconfig.v1.country.services.FindMeRequest",
     "gameconfig.v1.country.services.FindMeResponse"},
    {"/gameconfig.v1.exchange.services.ExchangeService/Convert", "gameconfig.v1.exchange.services.ConvertRequest",
     "gameconfig.v1.exchange.services.ConvertResponse"},
    {"/gameconfig.v1.gdpr.services.GDPRService/GiveConsent", "gameconfig.v1.gdpr.services.GiveConsentRequest",
     "gameconfig.v1.gdpr.services.Nothing"},
    {"/gameconfig.v1.crosspromo.services.CrossPromoService/GetAd", "gameconfig.v1.crosspromo.services.GetAdRequest",
     "gameconfig.v1.crosspromo.services.GetAdResponse"},
    {"/analyticspb.Tracker/Track", "analyticspb.Event", "analyticspb.EventResponse"},
    {"/analyticspb.Tracker/TrackAll", "analyticspb.Events", "analyticspb.EventResponse"},
    {"/event.v1.ClientSegmentService/GetSegments", "event.v1.GetSegmentsRequest", "event.v1.GetSegmentsResponse"},
    {"/event.v1.ClientSegmentService/DispatchEvent", "event.v1.DispatchEventRequest", "event.v1.DispatchEventResponse"},
    {"/event.v1.ClientSegmentService/Trigger", "event.v1.TriggerRequest", "event.v1.TriggerResponse"},
    {"/event.v1.SegmentService/CreateSegment", "event.v1.CreateSegmentRequest", "event.v1.CreateSegmentResponse"},
    {"/event.v1.SegmentService/UpdateSegment", "event.v1.UpdateSegmentRequest", "event.v1.UpdateSegmentResponse"},
    {"/event.v1.SegmentService/ListSegments", "event.v1.ListSegmentsRequest", "event.v1.ListSegmentsResponse"},
    {"/event.v1.SegmentService/ListSegmentsByBundleId", "event.v1.ListSegmentsByBundleIdRequest",
     "event.v1.ListSegmentsByBundleIdResponse"},
    {"/event.v1.ScheduleService/Schedule", "event.v1.ScheduleRequest", "event.v1.ScheduleResponse"},
    {"/gameconfig.v1.stepback.services.StepbackConfigService/GetStepbackConfig",
     "gameconfig.v1.stepback.services.GetStepbackConfigRequest",
     "gameconfig.v1.stepback.services.GetStepbackConfigResponse"},
    {"/gameconfig.v2.stepback.services.StepbackConfigService/GetStepbackConfig",
     "gameconfig.v2.stepback.services.GetStepbackConfigRequest",
     "gameconfig.v2.stepback.services.GetStepbackConfigResponse"},
    {"/gameconfig.v1.postinit.services.PostInitService/PostInit", "gameconfig.v1.postinit.services.PostInitRequest",
     "gameconfig.v1.postinit.services.Nothing"},
    {"/gameconfig.v1.postinit.services.PostInitService/GetConversionValue",
     "gameconfig.v1.postinit.services.GetConversionValueRequest", "gameconfig.v1.postinit.services.ConversionValue"},
    {"/gameconfig.v3.config.services.ConfigService/Get", "gameconfig.v3.config.services.GetConfigRequest",
     "gameconfig.v3.config.resources.Config"},
    {"/gameconfig.v4.config.services.ConfigService/Get", "gameconfig.v4.config.services.GetConfigRequest",
     "gameconfig.v4.config.resources.Config"},
    {"/gameconfig.v5.config.services.ConfigService/Get", "gameconfig.v5.config.services.GetConfigRequest",
     "gameconfig.v5.config.resources.Config"},
    {"/lumo.vantor.proto.v1.services.AppService/Get", "lumo.vantor.proto.v1.services.GetAppRequest",
     "lumo.vantor.proto.v1.resources.App"},
    {"/lumo.vantor.proto.v1.services.AppService/GetForGame", "lumo.vantor.proto.v1.services.GetAppRequest",
     "lumo.vantor.proto.v1.resources.App"},
    {"/lumo.vantor.proto.v1.services.AppService/GetAll", "lumo.vantor.proto.v1.services.GetAppAllRequest",
     "lumo.vantor.proto.v1.resources.Apps"},
    {"/lumo.vantor.proto.v1.services.AppService/Mutate", "lumo.vantor.proto.v1.services.MutateAppRequest",
     "lumo.vantor.proto.v1.services.MutateAppResponse"},
    {"/lumo.vantor.proto.v1.services.AppService/Create", "lumo.vantor.proto.v1.services.CreateAppRequest",
     "lumo.vantor.proto.v1.services.CreateAppResponse"},
    {"/lumo.vantor.proto.v1.services.CloudbuildService/GetAppleAccounts",
     "lumo.vantor.proto.v1.services.GetAppleAccountsRequest", "lumo.vantor.proto.v1.resources.CloudbuildAppleAccounts"},
    {"/lumo.vantor.proto.v1.services.CloudbuildService/GetUnityVersions",
     "lumo.vantor.proto.v1.services.GetUnityVersionsRequest", "lumo.vantor.proto.v1.resources.CloudbuildUnityVersion"},
    {"/lumo.vantor.proto.v1.services.CloudbuildService/GetCloudbuildYAML",
     "lumo.vantor.proto.v1.services.GetCloudbuildYAMLRequest", "lumo.vantor.proto.v1.services.CloudbuildYAMLResponse"},
    {"/app.v1.AppService/GetAppNames", "app.v1.GetAppNamesRequest", "app.v1.GetAppNamesResponse"},
    {"/app.v1.AppService/GetApp", "app.v1.GetAppRequest", "app.v1.GetAppResponse"},
    {"/app.v1.AppService/GetAppUANetworkIDs", "app.v1.GetAppUANetworkIDsRequest", "app.v1.GetAppUANetworkIDsResponse"},
    {"/app.v1.AppService/GetAppMonetizationNetworkIDs", "app.v1.GetAppMonetizationNetworkIDsRequest",
     "app.v1.GetAppMonetizationNetworkIDsResponse"},
    {"/app.v1.AppService/GetAppStoreIDs", "app.v1.GetAppStoreIDsRequest", "app.v1.GetAppStoreIDsResponse"},
    {"/app.v1.AppService/GetAppAdUnits", "app.v1.GetAppAdUnitsRequest", "app.v1.GetAppAdUnitsResponse"},
    {"/app.v1.AppService/CreateApp", "app.v1.CreateAppRequest", "app.v1.CreateAppResponse"},
    {"/app.v1.AppService/PutApp", "app.v1.PutAppRequest", "app.v1.PutAppResponse"},
    {"/app.v1.AppService/PutUAID", "app.v1.PutUAIDRequest", "app.v1.PutUAIDResponse"},
    {"/app.v1.AppService/PutMonetizationID", "app.v1.PutMonetizationIDRequest", "app.v1.PutMonetizationIDResponse"},
    {"/app.v1.AppService/PutAppStoreID", "app.v1.PutAppStoreIDRequest", "app.v1.PutAppStoreIDResponse"},
    {"/app.v1.AppService/PutAppAdUnit", "app.v1.PutAppAdUnitRequest", "app.v1.PutAppAdUnitResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/GetDocument",
     "okapo.game.v1.store.resources.GetDocumentRequest", "okapo.game.v1.store.resources.GetDocumentResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/SetDocument",
     "okapo.game.v1.store.resources.SetDocumentRequest", "okapo.game.v1.store.resources.SetDocumentResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/DeleteDocument",
     "okapo.game.v1.store.resources.DeleteDocumentRequest", "okapo.game.v1.store.resources.DeleteDocumentResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/SetFacebookID",
     "okapo.game.v1.store.resources.SetFacebookIDRequest", "okapo.game.v1.store.resources.SetFacebookIDResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/GetByFacebookID",
     "okapo.game.v1.store.resources.GetByFacebookIDRequest", "okapo.game.v1.store.resources.GetByFacebookIDResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/SetAppleID", "okapo.game.v1.store.resources.SetAppleIDRequest",
     "okapo.game.v1.store.resources.SetAppleIDResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/GetByAppleID",
     "okapo.game.v1.store.resources.GetByAppleIDRequest", "okapo.game.v1.store.resources.GetByAppleIDResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/GetAllIDs", "okapo.game.v1.store.resources.GetAllIDsRequest",
     "okapo.game.v1.store.resources.GetAllIDsResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/SetAllIDs", "okapo.game.v1.store.resources.SetAllIDsRequest",
     "okapo.game.v1.store.resources.SetAllIDsResponse"},
    {"/okapo.game.v1.store.services.DocumentStoreService/DeleteAllIDs",
     "okapo.game.v1.store.resources.DeleteAllIDsRequest", "okapo.game.v1.store.resources.DeleteAllIDsResponse"},
    {"/okapo.game.v1.store.services.CurrencyService/GetPendingTransactions",
     "okapo.game.v1.store.services.GetPendingTransactionsRequest",
     "okapo.game.v1.store.services.PendingTransactionsResponse"},
    {"/okapo.game.v1.store.services.CurrencyService/SubmitTransaction",
     "okapo.game.v1.store.services.SubmitTransactionRequest",
     "okapo.game.v1.store.services.SubmitTransactionsResponse"},
    {"/okapo.game.v1.store.services.CurrencyService/AcknowledgeTransaction",
     "okapo.game.v1.store.services.AcknowledgeTransactionRequest",
     "okapo.game.v1.store.services.AcknowledgeTransactionResponse"},
    {"/okapo.game.v1.time.services.TimeService/GetTime", "okapo.game.v1.time.services.Nothing",
     "okapo.game.v1.time.services.Time"},
};

// Looks up each row in the pool, then counts the services and methods of the files in kFiles. The
// two halves need each other: the first finds rows that are wrong, the second finds methods that
// have no row.
TEST(SchemaFiles, EachMethodHasItsPathAndTypes) {
    // The next expected index for each service, starting from the 0 that the map gives a new key.
    // Rows of one service must therefore follow its declaration order, while the services
    // themselves may come in any order.
    std::map<std::string, int> position;
    for (const auto& expected : kMethods) {
        SCOPED_TRACE(expected.path);
        std::string path(expected.path);
        // The last slash parts service from method. In "/analyticspb.Tracker/Track" it is at 20,
        // so the 19 characters from 1 on are "analyticspb.Tracker" and the text from 21 on is
        // "Track".
        auto slash = path.rfind('/');
        auto* service = Pool().FindServiceByName(path.substr(1, slash - 1));
        // Stops here rather than call through a null pointer. A wrong package in the path ends up
        // here too, because the service is looked up by its full name.
        ASSERT_NE(service, nullptr);
        // Searched within the service, so the short name is enough and a method of the same name
        // elsewhere, such as the Get of another ConfigService, cannot be taken for it.
        auto* method = service->FindMethodByName(path.substr(slash + 1));
        ASSERT_NE(method, nullptr);
        // The first row of a service must be its method 0, the next its method 1, and so on: for
        // lumo.vantor.proto.v1.services.AppService, Get is 0, GetForGame 1 and GetAll 2. A method
        // inserted in the schema without a row shifts those after it and fails here.
        EXPECT_EQ(method->index(), position[service->full_name()]++);
        // Full names are needed because short ones repeat: there are several messages called
        // GetConfigRequest, GetAppRequest or Nothing in different packages.
        EXPECT_EQ(method->input_type()->full_name(), expected.request);
        EXPECT_EQ(method->output_type()->full_name(), expected.response);
        // Each call takes one message and returns one. Turning either side into a stream would
        // change the call for its clients although path and types stay the same.
        EXPECT_FALSE(method->client_streaming() || method->server_streaming());
    }

    // Counts from the schema side. Since the rows of a service must take the indices 0, 1, 2 and
    // so on, no two can stand for the same method; if the totals agree as well, no method is left
    // without a row.
    int services = 0, methods = 0;
    for (const auto& expected : kFiles) {
        auto* file = Pool().FindFileByName(std::string(expected.path));
        ASSERT_NE(file, nullptr);
        // Services come from the files and not from the rows, so a service that no row mentions is
        // counted too.
        services += file->service_count();
        for (int i = 0; i < file->service_count(); ++i) methods += file->service(i)->method_count();
    }
    // Catches a new service that has no methods yet, which the total of methods would not show.
    EXPECT_EQ(services, 22);
    // The cast brings the unsigned array size to the type of the counter, so the comparison does
    // not mix signs.
    EXPECT_EQ(methods, static_cast<int>(std::size(kMethods)));
}

// One field whose name is easy to "correct" by mistake, with what depends on it: its number, its
// type and its name in JSON.
struct Spelling {
    std::string_view field;
    // The number identifies the field in the binary form. It would survive a renaming, which is
    // why the name is checked apart from it.
    int number;
    // The type is written as TypeName() returns it: "string" or "int64" for a scalar, the full
    // name for a message or an enumeration.
    std::string_view type, json;
};

// Names the type of a field precisely enough to compare. The field's type_name() alone would say
// "message" or "enum" and hide a switch from one message to another.
std::string TypeName(const FieldDescriptor& field) {
    // Null unless the field holds a message. A map field counts as one: its type is the entry
    // message that protobuf generates, so iron_source gives Platform.IronSourceEntry.
    if (field.message_type()) return field.message_type()->full_name();
    // Null unless the field is an enumeration; this tells types.Network, for example, from any
    // other enumeration.
    if (field.enum_type()) return field.enum_type()->full_name();
    return field.type_name();
}

// Looks each field up by the odd spelling itself, so a tidied name fails at the lookup and not
// merely in a comparison.
TEST(SchemaFiles, OddNamesAreKeptAsTheServersSpellThem) {
    // The JSON names follow protobuf's rule: an underscore is dropped and the letter after it
    // becomes a capital, so free_diskpace gives freeDiskpace. A digit after the underscore stays
    // as it is, as in learnMoreDesc2, and a leading capital is kept, as in FirstEventTimestamp.
    // Names such as yield, from and operator are keywords in some languages and must keep their
    // plain spelling in the schema all the same.
    const Spelling cases[] = {
        {"gameconfig.v6.config.services.GetConfigRequest.free_diskpace", 18, "string", "freeDiskpace"},
        {"gameconfig.v2.postinit.services.GetConversionValueRequest.free_diskpace", 17, "string", "freeDiskpace"},
        {"gameconfig.v3.config.resources.OptinConfig.occurence", 3, "string", "occurence"},
        {"gameconfig.v3.config.resources.Localization.learn_more_desc_2", 26, "string", "learnMoreDesc2"},
        {"gameconfig.v3.config.resources.Localization.privacy_desc_off", 40, "string", "privacyDescOff"},
        {"gameconfig.v3.config.resources.History.from", 3, "int64", "from"},
        {"analyticspb.Event.FirstEventTimestamp", 5, "uint64", "FirstEventTimestamp"},
        {"analyticspb.Event.Attribution", 11, "analyticspb.InstallAttribution", "Attribution"},
        {"analyticspb.Device.IPAddress", 10, "string", "IPAddress"},
        {"event.v1.TriggerRequest.CustomerData", 5, "event.v1.CustomerData", "CustomerData"},
        {"event.v1.EventConfig.yield", 8, "bool", "yield"},
        {"event.v1.Condition.operator", 2, "event.v1.LevelConditionOperator", "operator"},
        {"event.v1.Model.advertisting_id", 10, "string", "advertistingId"},
        {"event.v1.Model.platform", 8, "string", "platform"},
        {"event.v1.UpdateSegmentRequest.remove_receiver_network", 7, "event.v1.DeleteReceiverNetworkOperation",
         "removeReceiverNetwork"},
        {"event.v1.DeleteReceiverNetworkOperation.receiver_network", 4, "event.v1.ReceiverNetwork", "receiverNetwork"},
        {"lumo.vantor.proto.v1.resources.Quorvel.firebase_s2s_api_secret", 1, "string", "firebaseS2sApiSecret"},
        {"lumo.vantor.proto.v1.resources.Bigquery.credentials_s3_key", 3, "string", "credentialsS3Key"},
        {"lumo.vantor.proto.v1.resources.MoPubAdUnit.interstitial_unit_id", 2, "string", "interstitialUnitId"},
        {"lumo.vantor.proto.v1.resources.Ogury.interstitial_ad_unit_id", 4, "string", "interstitialAdUnitId"},
        {"lumo.vantor.proto.v1.resources.LTV.three_div_zero", 2, "double", "threeDivZero"},
        {"lumo.vantor.proto.v1.resources.LTV.x", 1, "double", "x"},
        {"lumo.vantor.proto.v1.resources.Platform.iron_source", 12,
         "lumo.vantor.proto.v1.resources.Platform.IronSourceEntry", "ironSource"},
        {"lumo.vantor.proto.v1.services.CloudbuildYAMLResponse.yaml", 1, "string", "yaml"},
        {"app.v1.AppNetworkID.network", 1, "types.Network", "network"},
        {"app.v1.AppAdUnit.platform", 1, "type.Platform", "platform"},
        {"okapo.game.v1.store.resources.DeleteAllIDsRequest.apple_id", 3, "string", "appleId"},
        {"okapo.game.v1.store.resources.GetAllIDsResponse.data_type", 3, "okapo.game.v1.store.enums.DataSourceType",
         "dataType"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.field);
        // Takes the full name of the message, a dot and the field, so one lookup checks package,
        // message and field name together.
        auto* field = Pool().FindFieldByName(std::string(expected.field));
        // Null here most likely means that the name was changed, and it ends the test before the
        // pointer is used.
        ASSERT_NE(field, nullptr);
        // A changed number would make the two sides put the value into different fields, without
        // any error from the parser.
        EXPECT_EQ(field->number(), expected.number);
        EXPECT_EQ(TypeName(*field), expected.type);
        // Matters where messages travel as JSON, since there the name takes the place of the
        // number.
        EXPECT_EQ(field->json_name(), expected.json);
    }
}

// What is checked of an enumeration: how many values it has, whether they are numbered without a
// gap, and a few of them by name.
struct Enumeration {
    std::string_view name;
    // The number of declared values, the zero value included. In a dense enumeration the highest
    // number is therefore one less: 244 country codes end with ZW=243.
    int count;
    bool dense;  // numbered 0, 1, 2... without a gap
    // A sample written as NAME=number with blanks between, not the full list. A place in the
    // middle or at the end is a good choice, since a value added or lost before it would move it.
    std::string_view values;
};

// Places in the lists are numbers on the wire, so a value inserted or dropped shifts every one after it.
TEST(SchemaFiles, EnumerationsNumberTheirValuesAsTheServersDo) {
    // types.Network has 29 values and yet one numbered 29; without a gap the last would be 28, so
    // it is not marked dense. The two Platform enumerations count the other way round: in
    // type.Platform iOS is 1 and Android 2, in event.v1.Platform Android is 1 and iOS 2, so a
    // number from one must not be passed on as the other.
    const Enumeration cases[] = {
        {"type.Platform", 3, true, "PLATFORM_IOS=1 PLATFORM_ANDROID=2"},
        {"types.AdUnit", 4, true, "AD_UNIT_REWARDED=1 AD_UNIT_BANNER=3"},
        {"types.Network", 29, false,
         "NETWORK_ADWORDS=3 NETWORK_APPLOVIN=5 NETWORK_PLAYSTORE=20 NETWORK_SNAP_AUDIENCE=29"},
        {"dorrit.v1.enums.CountryCode", 244, true,
         "COUNTRY_CODE_UNSPECIFIED=0 AF=1 DE=81 LT=127 LU=128 AN=155 CS=193 GB=229 US=230 ZW=243"},
        {"event.v1.Platform", 3, true, "PLATFORM_ANDROID=1 PLATFORM_IOS=2"},
        {"event.v1.EventType", 5, true, "EVENT_TYPE_LEVEL=1 EVENT_TYPE_REVENUE=4"},
        {"event.v1.LevelConditionOperator", 7, true,
         "CONDITION_OPERATOR_GREATER_THAN=1 CONDITION_OPERATOR_LESS_THAN_OR_EQUAL_TO=6"},
        {"event.v1.ReceiverNetworkType", 4, true, "RECEIVER_NETWORK_TYPE_ADJUST=3"},
        {"okapo.game.v1.store.enums.Status", 7, true, "OK=0 ALREADY_EXISTS=5 NO_CURRENCY=6"},
        {"okapo.game.v1.store.enums.DataSourceType", 3, true, "User=0 Facebook=1 Apple=2"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // By full name, because the short name Platform stands for more than one type in these
        // schemas.
        auto* enumeration = Pool().FindEnumTypeByName(std::string(expected.name));
        ASSERT_NE(enumeration, nullptr);
        // Finds a value that was added or removed even where the samples do not reach, such as one
        // put at the very end.
        EXPECT_EQ(enumeration->value_count(), expected.count);
        if (expected.dense) {
            // In a dense enumeration the place in the declaration is the number, so the value at
            // place 81 must have the number 81. Values that were swapped together with their
            // numbers fail here, though their names still resolve to the right numbers.
            for (int i = 0; i < enumeration->value_count(); ++i) EXPECT_EQ(enumeration->value(i)->number(), i);
        }
        // The stream needs a string of its own, as it cannot read from a view; extraction then
        // splits at the blanks.
        std::istringstream values{std::string(expected.values)};
        for (std::string value; values >> value;) {
            // In "AF=1" the sign is at 2: the two characters before it are the name and the rest
            // is the number.
            auto equals = value.find('=');
            // The name is given without package or enumeration, because the search is within this
            // one type.
            auto* named = enumeration->FindValueByName(value.substr(0, equals));
            // Names the sample in the failure, since the trace above gives just the enumeration.
            // Leaves the test before the null pointer is used.
            ASSERT_NE(named, nullptr) << value;
            // Checked for sparse enumerations too. For those the samples are what ties names to
            // numbers, as the loop over places is skipped.
            EXPECT_EQ(named->number(), std::stoi(value.substr(equals + 1))) << value;
        }
    }
}

// How much two message types must have in common, from the loosest demand to the one that lets the
// second type grow.
enum class Layout {
    Wire,          // the same numbers and types: the same bytes under other names
    Named,         // the same names too
    NamedAndMore,  // the first's fields, named alike, and then more
};

// A row of message types that belong together. Where the later type may have more fields, the
// order matters: the smaller one stands first.
struct Twins {
    std::string_view types;
    Layout layout;
};

// Compares other with first, field by field. It walks through the fields of first alone, so
// whatever other has beyond them is covered by the count and not by the loop.
void ExpectTwin(const Descriptor& first, const Descriptor& other, Layout layout) {
    // The outer trace is the one set by the caller, if there is one; this adds the second type, so
    // a failure deep in a long row still names the copy that differs.
    SCOPED_TRACE(other.full_name());
    if (layout == Layout::NamedAndMore) {
        // Strictly more: if the two became equal, the row should be listed as Named instead, and
        // this makes that visible.
        EXPECT_GT(other.field_count(), first.field_count());
    } else {
        // With equal counts the loop below is enough for both directions. Numbers are unique
        // within a message, so if each number of first is found in other, other has no field left
        // over.
        EXPECT_EQ(other.field_count(), first.field_count());
    }
    for (int i = 0; i < first.field_count(); ++i) {
        // Walks in declaration order but pairs by number, so two copies that declare the same
        // fields in a different order still count as alike.
        auto* mine = first.field(i);
        auto* theirs = other.FindFieldByNumber(mine->number());
        // Leaves this function but not the test that called it, so the remaining pairs are still
        // compared. The message gives the field, as there may be many.
        ASSERT_NE(theirs, nullptr) << mine->name();
        // Compares the kind of the field, such as string or message, and not which message it is.
        // Versions may thus refer to the types of their own packages and still be twins.
        EXPECT_EQ(theirs->type(), mine->type()) << mine->name();
        // Sets a repeated field apart from a single one, which the kind does not show: a list of
        // strings and one string are both of the string kind.
        EXPECT_EQ(theirs->label(), mine->label()) << mine->name();
        // For Wire the names may differ, since they are not part of the bytes; the ad network
        // messages, for instance, agree in their numbers and kinds alone.
        if (layout != Layout::Wire) {
            EXPECT_EQ(theirs->name(), mine->name());
        }
    }
}

// Versions and twins that must stay alike field for field; a slip in one copy shows against the others.
TEST(SchemaFiles, TwinTypesShareTheirLayout) {
    // Rows overlap on purpose of the comparison: v1 PostInitRequest is a beginning of v1
    // GetConversionValueRequest, and that in turn of the v2 one. A type may also stand under two
    // layouts, as GetDocumentRequest does: Named with DeleteDocumentRequest, Wire with the two
    // requests that look up by another ID. The config requests of v3 to v6 are tied together here,
    // so the spelling test needs free_diskpace in v6 alone.
    const Twins cases[] = {
        {"gameconfig.v3.config.services.GetConfigRequest gameconfig.v4.config.services.GetConfigRequest "
         "gameconfig.v5.config.services.GetConfigRequest gameconfig.v6.config.services.GetConfigRequest",
         Layout::Named},
        {"gameconfig.v1.postinit.services.PostInitRequest gameconfig.v2.postinit.services.PostInitRequest",
         Layout::Named},
        {"gameconfig.v1.postinit.services.PostInitRequest gameconfig.v1.postinit.services.GetConversionValueRequest",
         Layout::NamedAndMore},
        {"gameconfig.v1.postinit.services.GetConversionValueRequest "
         "gameconfig.v2.postinit.services.GetConversionValueRequest",
         Layout::NamedAndMore},
        {"gameconfig.v1.stepback.services.GetStepbackConfigRequest "
         "gameconfig.v2.stepback.services.GetStepbackConfigRequest",
         Layout::Named},
        {"gameconfig.v3.config.resources.GameConfig gameconfig.v4.config.resources.GameConfig "
         "gameconfig.v5.config.resources.GameConfig gameconfig.v6.config.resources.GameConfig",
         Layout::Named},
        {"app.v1.PutUAIDRequest app.v1.PutMonetizationIDRequest", Layout::Named},
        {"app.v1.GetAppUANetworkIDsResponse app.v1.GetAppMonetizationNetworkIDsResponse", Layout::Named},
        {"app.v1.PutAppRequest app.v1.AppName", Layout::Named},
        {"app.v1.GetAppRequest lumo.vantor.proto.v1.services.GetAppRequest", Layout::Named},
        {"lumo.vantor.proto.v1.services.CreateAppRequest lumo.vantor.proto.v1.services.MutateAppRequest "
         "lumo.vantor.proto.v1.services.MutateAppResponse lumo.vantor.proto.v1.services.CreateAppResponse",
         Layout::Named},
        {"lumo.vantor.proto.v1.resources.Adwords lumo.vantor.proto.v1.resources.IronSource "
         "lumo.vantor.proto.v1.resources.Facebook lumo.vantor.proto.v1.resources.Fyber "
         "lumo.vantor.proto.v1.resources.TikTok lumo.vantor.proto.v1.resources.Vungle "
         "lumo.vantor.proto.v1.resources.Applovin lumo.vantor.proto.v1.resources.SearchAds "
         "lumo.vantor.proto.v1.resources.Tapjoy lumo.vantor.proto.v1.resources.Mintegral "
         "lumo.vantor.proto.v1.resources.Verizon",
         Layout::Wire},
        {"lumo.vantor.proto.v1.resources.AdMob lumo.vantor.proto.v1.resources.Unity "
         "lumo.vantor.proto.v1.resources.Gitlab",
         Layout::Wire},
        {"lumo.vantor.proto.v1.resources.Adjust lumo.vantor.proto.v1.resources.Ogury", Layout::Wire},
        {"okapo.game.v1.store.resources.GetDocumentRequest okapo.game.v1.store.resources.DeleteDocumentRequest",
         Layout::Named},
        {"okapo.game.v1.store.resources.GetDocumentRequest okapo.game.v1.store.resources.GetByAppleIDRequest "
         "okapo.game.v1.store.resources.GetByFacebookIDRequest",
         Layout::Wire},
        {"okapo.game.v1.store.resources.SetFacebookIDRequest okapo.game.v1.store.resources.SetAppleIDRequest",
         Layout::Wire},
        {"okapo.game.v1.store.resources.GetByAppleIDResponse okapo.game.v1.store.resources.GetByFacebookIDResponse",
         Layout::Wire},
        {"okapo.game.v1.store.resources.SetDocumentResponse okapo.game.v1.store.resources.SetFacebookIDResponse "
         "okapo.game.v1.store.resources.SetAppleIDResponse okapo.game.v1.store.resources.SetAllIDsResponse "
         "okapo.game.v1.store.resources.DeleteAllIDsResponse okapo.game.v1.store.services.SubmitTransactionsResponse "
         "okapo.game.v1.store.services.AcknowledgeTransactionResponse",
         Layout::Named},
    };
    for (const auto& twins : cases) {
        // The names are split at blanks, so the pieces of a long literal need a blank at each
        // join; without it two names would run into one and the lookup would fail.
        std::istringstream names{std::string(twins.types)};
        std::vector<const Descriptor*> types;
        for (std::string name; names >> name;) {
            // Stored before the check, so that the assertion can test the entry just added. The
            // descriptors belong to the pool, and the vector merely points to them.
            types.push_back(Pool().FindMessageTypeByName(name));
            // A type that was renamed or moved ends the test here, with the name that was not
            // found.
            ASSERT_NE(types.back(), nullptr) << name;
        }
        // Compares neighbours and not every pair: four names make three comparisons. That is
        // enough, because being alike carries over from one neighbour to the next, and so does
        // having the same fields and more. A row with a single name would compare nothing.
        for (size_t i = 1; i < types.size(); ++i) ExpectTwin(*types[i - 1], *types[i], twins.layout);
    }
}

}  // namespace
